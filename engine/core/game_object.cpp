/*
 * Runs the object tree: creating, waking, switching, messaging, finding, moving and copying
 * objects. Parents own their children and scenes own the roots, while the active state combines an
 * object's own flag with its parent's and is pushed down the tree. Hooks wait while a BuildScope
 * is open: a tree is built inside the scope, the scope closes, and finishBuilding then settles the
 * active flags and runs awake() and onEnable(). Hooks and handlers may change the tree during a
 * walk, so several loops go by index, over gathered lists or through Refs.
 */
#include "engine/core/game_object.hpp"

#include <map>

#include "engine/core/context.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/core/scene.hpp"

namespace engine {

namespace {
// While this is null, a request for a rect transform yields a plain Transform.
RectTransformFactory g_rectFactory = nullptr;
// A depth and not a flag, so that closing an inner scope leaves the outer one active.
int g_buildDepth = 0;

Scene* targetScene() { return &CoreContext::get().targetScene(); }
}  // namespace

void setRectTransformFactory(RectTransformFactory f) { g_rectFactory = f; }

const TypeInfo* typeInfoFor(const std::type_info& t) { return TypeRegistry::instance().findByType(t); }

BuildScope::BuildScope() { ++g_buildDepth; }
BuildScope::~BuildScope() { --g_buildDepth; }
bool BuildScope::active() { return g_buildDepth > 0; }

void BuildScope::finishBuilding(GameObject* root) {
    if (root) finishBuilding(std::vector<GameObject*>{root});
}

// Call this once the scope has closed, with the roots of the new trees. It works in separate
// passes over all roots, so no hook of the first tree runs before the last tree is ready.
void BuildScope::finishBuilding(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots)
        if (root) CoreContext::get().beforeHooksIn(root->scene());
    // Held as Refs because the hooks of one root may destroy another before its turn.
    std::vector<Ref<GameObject>> alive;
    for (GameObject* root : roots) {
        if (!root) continue;
        root->visit([](GameObject& g) {
            g.building_ = false;
            return true;
        });
        alive.emplace_back(root);
    }
    // Every object of the new trees counts as active before any hook runs, so an awake() or
    // onEnable() can find the objects that come after it in the scene.
    for (auto& r : alive)
        if (GameObject* root = r.get()) root->presetActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
    for (auto& r : alive)
        if (GameObject* root = r.get()) root->runPendingHooks();
}

// Sets the flags without running a hook; runPendingHooks does that afterwards. An object with its
// own flag off, or under an inactive parent, turns its whole subtree inactive.
void GameObject::presetActive(bool parentActive) {
    HookLists::changed();
    activeInHierarchy_ = parentActive && activeSelf_ && !isDestroying();
    for (auto& ch : children_) ch->presetActive(activeInHierarchy_);
}

// Brings each component up to awake and enabled, and returns false as soon as a hook has made the
// object inactive, so callers stop there and leave the children alone. The flags on the component
// make repeated calls harmless: awake() runs once, and onEnable() once per enabling.
bool GameObject::wakeComponents() {
    // By index, with the size read again each time, because a hook may attach components and move
    // the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isDestroying()) continue;
        if (!c->awoken_) {
            // Set before the call, so a hook that leads back here does not run awake() a second
            // time.
            c->awoken_ = true;
            c->awake();
        }
        if (!activeInHierarchy_) return false;  // a hook switched the object off again
        if (c->enabled_ && !c->enabledCalled_ && !c->isDestroying()) {
            c->enabledCalled_ = true;
            c->onEnable();
            // A component switched off and on again before its start ran has started_ still false
            // and is queued once more.
            if (!c->started_) CoreContext::get().queueStart(*c);
        }
        if (!activeInHierarchy_) return false;
    }
    return true;
}

void GameObject::runPendingHooks() {
    if (!activeInHierarchy_ || !wakeComponents()) return;
    // The parent's components wake before its children. The children are gathered first, since a
    // hook may move or destroy them; one that has a new parent by its turn is skipped.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g && g->parent_ == this) g->runPendingHooks();
}

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
    transform_ = (rect && g_rectFactory) ? g_rectFactory() : std::make_unique<Transform>();
    transform_->gameObject_ = this;
    // Looked up by the dynamic type, so a transform from the factory gets its derived description.
    transform_->type_ = TypeRegistry::instance().findByType(typeid(*transform_));
    // An object born inside a scope runs no hooks until finishBuilding clears this flag.
    building_ = BuildScope::active();
}

GameObject::~GameObject() {
#if SHAMBLE_CHECKED_REFS
    life()->name = "object \"" + name_ + "\"";
#endif
    // Children first, then components, so that nothing outlives the object it points to.
    children_.clear();
    components_.clear();
    transform_.reset();
}

GameObject* GameObject::create(const std::string& name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> owned(new GameObject(name, rect));
    GameObject* g = owned.get();
    HookLists::changed();
    // A child takes its parent's scene, whichever scene is being built; only a root asks the
    // context where to go.
    if (parent) {
        GameObject& p = parent->gameObject();
        g->parent_ = &p;
        g->scene_ = p.scene_;
        p.children_.push_back(std::move(owned));
    } else {
        Scene* s = targetScene();
        g->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    // Outside a scope the new object becomes active at once if its parent is; inside one,
    // finishBuilding does this later.
    if (!g->building_) g->refreshActive(g->parent_ ? g->parent_->activeInHierarchy_ : true);
    return g;
}

Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    if (!type) type = TypeRegistry::instance().findByType(typeid(*c));
    // Without a description there is no record of which hooks the type has, so all of them are
    // assumed.
    return attach(std::move(c), type, type ? type->hooks : kAllHooks);
}

Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* type, unsigned hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->type_ = type ? type : TypeRegistry::instance().findByType(typeid(*raw));
    raw->hooks_ = hooks;
    HookLists::changed();
    // Taken at attach time, so serials follow the order in which components were attached, not the
    // order in which they wake.
    raw->serial_ = CoreContext::get().nextSerial();
    components_.push_back(std::move(c));
    // On an object that is inactive or being built the component only joins the list;
    // wakeComponents picks it up when the object becomes active.
    if (!building_ && activeInHierarchy_) {
        CoreContext::get().beforeHooksIn(scene_);
        Ref<Component> alive(raw);
        if (!raw->awoken_) {
            raw->awoken_ = true;
            raw->awake();
        }
        if (alive && raw->enabled_ && !raw->enabledCalled_ && activeInHierarchy_ && !raw->isDestroying()) {
            raw->enabledCalled_ = true;
            raw->onEnable();
            if (!raw->started_) CoreContext::get().queueStart(*raw);
        }
    }
    return raw;
}

Component* GameObject::addComponent(const std::string& typeName) {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!t || !t->create) {
        log::error("addComponent: unknown component type '" + typeName + "'");
        return nullptr;
    }
    return attach(t->create(), t);
}

Component* GameObject::getComponent(const std::string& typeName) const {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!t) return nullptr;
    // The transform is not in components_, so it is tested on its own, and first. Asking for a
    // base type also finds a derived one, and among several matches the earliest attached wins.
    if (transform_->type_ && transform_->type_->derivesFrom(*t)) return transform_.get();
    for (const auto& c : components_)
        if (c->type_ && c->type_->derivesFrom(*t) && !c->isDestroying()) return c.get();
    return nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // While building only the flag is stored; presetActive reads it when the build is finished.
    if (building_) return;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes the active state from the parent's and pushes it down. With the parent active and
// activeSelf_ true, the components wake and the children follow; if either is false, enabled
// components get onDisable() and the children are switched off after them.
void GameObject::refreshActive(bool parentActive) {
    if (building_) return;
    bool now = parentActive && activeSelf_ && !isDestroying();
    // Told before the flag changes and before any hook, so the context can finish switching scenes
    // first.
    if (now && !components_.empty()) CoreContext::get().beforeHooksIn(scene_);
    bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    if (was != now) HookLists::changed();
    if (now) {
        // False means a hook has switched this object off, and that nested change has already gone
        // down to the children.
        if (!wakeComponents()) return;
    } else if (was) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Pairs each onDisable() with an earlier onEnable(): a component that was never
            // enabled gets neither call. The flag is cleared first, so a nested change cannot
            // repeat the hook.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                CoreContext::get().stopRoutines(*c);
                c->onDisable();
            }
        }
    }
    std::vector<GameObject*> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* k : kids) {
        if (k->parent_ != this) continue;
        // Going inactive skips children that are already inactive. Going active enters every
        // child, even one already active, and wakeComponents does nothing where there is nothing
        // left to wake.
        if (now != k->activeInHierarchy_ || now) k->refreshActive(activeInHierarchy_);
    }
}

// Parent before children. Returning false skips the subtree below that object but not its
// siblings, so a search that wants to stop altogether must keep returning false.
void GameObject::visit(const std::function<bool(GameObject&)>& fn) {
    if (!fn(*this)) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

// Moves ownership to out and leaves parent_ and scene_ as they were; the caller must put the
// object into a new list. If the object is not in its list, out stays empty.
void GameObject::detachFromParent(std::unique_ptr<GameObject>& out) {
    HookLists::changed();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            out = std::move(*it);
            list.erase(it);
            return;
        }
}

int GameObject::sendMessage(const std::string& op, const Value& arg, Receiver r) {
    int n = 0;
    if (activeInHierarchy_) {
        // A handler may destroy this object, which empties the Ref and ends the loop before
        // components_ is read again.
        Ref<GameObject> self(this);
        for (size_t i = 0; i < components_.size() && self; ++i) {
            Component* c = components_[i].get();
            if (c->isDestroying() || !c->type_) continue;
            if (const OperationInfo* o = c->type_->operation(op)) {
                ++n;
                o->call(*c, arg);
            }
        }
    }
    if (n == 0 && r == Receiver::Required)
        log::error("message '" + op + "' to '" + path() + "' has no receiver");
    return n;
}

int GameObject::broadcastMessage(const std::string& op, const Value& arg, Receiver r) {
    // Receivers are gathered first so that a handler changing the tree does not disturb the walk.
    std::vector<Ref<Component>> targets;
    visit([&](GameObject& g) {
        // An inactive object hides its whole subtree from the broadcast.
        if (!g.activeInHierarchy_) return false;
        for (auto& c : g.components_)
            if (!c->isDestroying() && c->type_ && c->type_->operation(op)) targets.emplace_back(c.get());
        return true;
    });
    int n = 0;
    for (auto& t : targets) {
        // A receiver destroyed by an earlier handler is skipped and not counted.
        if (!t) continue;
        ++n;
        t->type_->operation(op)->call(*t, arg);
    }
    if (n == 0 && r == Receiver::Required)
        log::error("message '" + op + "' to '" + path() + "' and its children has no receiver");
    return n;
}

// --- lookups -------------------------------------------------------------------------------

std::vector<GameObject*> allRootObjects() {
    return CoreContext::get().rootObjects();
}

// A plain name is searched at any depth, parents first. A path such as "UICanvas/menu" needs an
// active root called UICanvas and looks up "menu" from its transform; if that fails, the next root
// of the same name is tried.
GameObject* GameObject::find(const std::string& nameOrPath) {
    size_t slash = nameOrPath.find('/');
    for (GameObject* root : allRootObjects()) {
        if (slash != std::string::npos) {
            if (root->name_ != nameOrPath.substr(0, slash) || !root->activeInHierarchy_) continue;
            Transform* t = root->transform().find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
            continue;
        }
        GameObject* hit = nullptr;
        root->visit([&](GameObject& g) {
            // Testing hit here stops the siblings too, since visit alone would go on to them.
            if (hit || !g.activeInHierarchy_ || g.isDestroying()) return false;
            if (g.name_ == nameOrPath) {
                hit = &g;
                return false;
            }
            return true;
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Results come root by root, parent before children, and findWithTag relies on this order for its
// first match.
std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : allRootObjects())
        root->visit([&](GameObject& g) {
            if (!g.activeInHierarchy_ || g.isDestroying()) return false;
            if (g.tag_ == tag) out.push_back(&g);
            return true;
        });
    return out;
}

GameObject* GameObject::findNth(const std::string& name, int nth) {
    GameObject* hit = nullptr;
    int seen = 0;
    for (GameObject* root : allRootObjects()) {
        root->visit([&](GameObject& g) {
            if (hit || !g.activeInHierarchy_ || g.isDestroying()) return false;
            // Counts from 1 across all roots: nth 2 gives the second active object of that name,
            // and 0 or less finds none.
            if (g.name_ == name && ++seen == nth) hit = &g;
            return !hit;
        });
        if (hit) break;
    }
    return hit;
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// --- destroy and persistence ---------------------------------------------------------------

void GameObject::destroy(Object* obj, double delay) {
    if (!obj) return;
    // Handed to the context's queue even when the delay is 0, so the object is not deleted within
    // this call.
    CoreContext::get().destroyLater(*obj, delay);
}

// Climbs to the root first, so asking for a child keeps the whole tree it belongs to.
void GameObject::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    Scene* persistent = &CoreContext::get().persistentScene();
    if (obj->scene_ == persistent) return;
    std::unique_ptr<GameObject> owned;
    obj->detachFromParent(owned);
    if (!owned) return;
    // Each object stores its own scene pointer, so every descendant has to be changed along with
    // the root.
    owned->visit([persistent](GameObject& g) {
        g.scene_ = persistent;
        return true;
    });
    persistent->roots_.push_back(std::move(owned));
    HookLists::changed();
}

// --- copies --------------------------------------------------------------------------------

namespace {
// What the two copy passes share: remap leads from an original object to its copy, comps pairs the
// components whose fields are still to be copied, and table holds the objects behind the reference
// numbers.
struct CopyState {
    std::map<const GameObject*, GameObject*> remap;
    std::vector<const GameObject*> table;
    std::vector<std::pair<const Component*, Component*>> comps;
};

// First pass: makes the objects and components, without their fields, and records the pairs. It
// must run inside a BuildScope, or the components would wake before their fields are filled in.
GameObject* copyTree(const GameObject& src, Transform* parent, CopyState& st, bool rootCopy) {
    bool rect = src.transform().type() && src.transform().type()->name == "RectTransform";
    GameObject* g = GameObject::create(rootCopy ? src.name() + "(Clone)" : src.name(), parent, rect);
    g->setTag(src.tag());
    g->setSourceFile(src.sourceFile());
    g->setLayer(src.layer());
    g->setActive(src.activeSelf());
    st.remap[&src] = g;
    // Transforms are not among components(), so they are paired here by hand, ahead of the other
    // components.
    st.comps.emplace_back(&src.transform(), &g->transform());
    for (const auto& c : src.components()) {
        if (c->isDestroying()) continue;
        if (!c->type() || !c->type()->create) {
            log::warning("copy of '" + src.path() + "': component type without a description is left out");
            continue;
        }
        Component* nc = g->addComponent(c->typeName());
        if (nc) {
            nc->setEnabled(c->enabled());
            st.comps.emplace_back(c.get(), nc);
        }
    }
    for (const auto& ch : src.children())
        if (!ch->isDestroying()) copyTree(*ch, &g->transform(), st, false);
    return g;
}

// Second pass: sends each described field through its codec's JSON form. It runs after the whole
// tree exists, so a reference to an object later in the tree already has its copy in remap.
void copyFields(CopyState& st) {
    SaveContext save;
    save.saveRef = [&st](const GameObject* g) -> nlohmann::json {
        // Each reference saved gets the next number: the first becomes 0, and load finds its
        // object again at table[0]. The same object saved twice simply takes two entries.
        st.table.push_back(g);
        return static_cast<int>(st.table.size() - 1);
    };
    LoadContext load;
    load.loadRef = [&st](const nlohmann::json& j, std::function<void(GameObject*)> assign) {
        // An empty reference was saved as null, so it stays empty in the copy.
        if (!j.is_number_integer()) {
            assign(nullptr);
            return;
        }
        const GameObject* orig = st.table.at(static_cast<size_t>(j.get<int>()));
        auto it = st.remap.find(orig);
        // A reference inside the copied tree goes to the copy; one to an object outside it keeps
        // pointing at the original.
        assign(it != st.remap.end() ? it->second : const_cast<GameObject*>(orig));
    };
    for (auto& [from, to] : st.comps) {
        if (!from->type()) continue;
        // Base type first, so a derived type's fields (a rect's anchored position) win.
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = from->type(); t; t = t->base) chain.insert(chain.begin(), t);
        std::vector<const FieldInfo*> fields;
        for (const TypeInfo* t : chain)
            for (const auto& f : t->fields) fields.push_back(&f);
        for (const FieldInfo* f : fields) {
            // Caught field by field, so one that fails costs a warning and the others are still
            // copied.
            try {
                f->load(*to, f->save(*from, save), load);
            } catch (const std::exception& e) {
                log::warning("copy of '" + from->gameObject().path() + "': field " + f->name + ": " + e.what());
            }
        }
    }
}
}  // namespace

GameObject* GameObject::instantiate(const GameObject& original, Transform* parent) {
    CopyState st;
    GameObject* root;
    {
        BuildScope scope;
        root = copyTree(original, parent, st, true);
        copyFields(st);
    }
    // The inner scope has closed by now. If another is still open, this copy is part of a larger
    // build and its hooks wait for that build to finish.
    if (!BuildScope::active()) BuildScope::finishBuilding(root);
    return root;
}

GameObject* GameObject::instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                    Transform* parent) {
    CopyState st;
    GameObject* root;
    {
        BuildScope scope;
        root = copyTree(original, parent, st, true);
        copyFields(st);
        // Placed after the fields, which would otherwise overwrite the position, and before the
        // hooks, so awake() already sees the object where it belongs.
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    if (!BuildScope::active()) BuildScope::finishBuilding(root);
    return root;
}

}  // namespace engine
