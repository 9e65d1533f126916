/*
 * Turns scene and prefab JSON into live objects in two phases. While documents are walked, objects
 * are created and plain values written at once, but references to other objects are queued as path
 * text, since their targets may not exist yet. commit then resolves the queue, closes the build
 * scope and lets the hooks run; discard takes the unfinished objects away instead. Errors travel
 * as SceneLoadError thrown by fail, which leaves the build half done, so discard is the step after
 * a failure. Entering and leaving files keeps a stack that stops a file from containing itself.
 */
#include "engine/core/files.hpp"
#include "engine/scene/scene_builder.hpp"

#include "engine/core/asset_name.hpp"
#include "engine/core/text_safety.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "engine/core/asset_name.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/json_pointer.hpp"
#include "engine/scene/prefab_overrides.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

using nlohmann::json;

namespace {
constexpr int kSceneFormatVersion = 1;
// Counts files open at once, the top file included: with 32 on the stack the next one is refused.
// The check for a file containing itself does not bound a long chain of different files; this
// does.
constexpr size_t kMaxFileDepth = 32;

// The exact dynamic type is compared, so a transform of any derived class counts as a rect.
bool isRectObject(const GameObject& g) { return typeid(g.transform()) != typeid(Transform); }

// Codecs report positions inside a field as leading "[i]: " steps; those become JSON path steps.
void splitFieldError(std::string msg, std::string& ptr, std::string& text) {
    // "[2]: [0]: expected a number" adds "/2/0" to ptr and leaves "expected a number" as text. An
    // empty "[]: " is stopped by close == 1, because all_of is true for an empty string and would
    // let it through as a step. Brackets around anything but digits stay in the text.
    while (msg.size() > 3 && msg[0] == '[') {
        size_t close = msg.find("]: ");
        if (close == std::string::npos || close == 1) break;
        std::string idx = msg.substr(1, close - 1);
        if (!std::all_of(idx.begin(), idx.end(), [](unsigned char ch) { return std::isdigit(ch); })) break;
        ptr += "/" + idx;
        msg = msg.substr(close + 3);
    }
    text = msg;
}
}  // namespace

// A reference waiting for commit. src is a copy because the BuildSource it came from is often a
// local of includeFile or buildPrefabFile, gone by then. self is where "." and ".." start; owner
// and field identify the entry when a later value replaces it.
struct SceneBuilder::PendingRef {
    BuildSource src;
    std::string ptr;
    std::string path;
    GameObject* self;
    const Component* owner;
    std::string field;
    std::function<void(GameObject*)> assign;
};

// Both maps are keyed by the path as given and live as long as the builder: a prefab placed fifty
// times is read and parsed once, and its canonical path is worked out once. A file changed on disk
// meanwhile is not read again.
struct SceneBuilder::FilesRead {
    std::unordered_map<std::string, json> documents;
    std::unordered_map<std::string, std::string> canonical;
};

// The build scope opens here, before the first object is made, and stays open until commit or
// discard resets it; hooks of the objects built in between wait for its end.
SceneBuilder::SceneBuilder(Transform* parent)
    : parent_(parent), scope_(std::make_unique<BuildScope>()), filesRead_(std::make_unique<FilesRead>()) {
    if (parent_) {
        scene_ = parent_->gameObject().scene();
    } else {
        scene_ = &CoreContext::get().targetScene();
    }
}

// Defined here because destroying filesRead_ needs the complete FilesRead, which only this source
// file has.
SceneBuilder::~SceneBuilder() = default;

// Always throws, and callers rely on it: the code after a failed check uses the value as valid. A
// message reads "part.json: /objects/2/tag: expected a string (included at main.json:
// /include/0)"; an empty ptr prints as "/", and a source without a file gives the message without
// a place.
void SceneBuilder::fail(const BuildSource& src, const std::string& ptr, const std::string& msg) {
    std::string where = src.file.empty() ? std::string() : src.file + ": " + (ptr.empty() ? "/" : ptr) + ": ";
    throw SceneLoadError(where + msg + src.context);
}

// --- files -----------------------------------------------------------------------------------

json SceneBuilder::readFile(const std::string& path, const std::string& label, const std::string& ptr,
                            const BuildSource& site) {
    auto& documents = filesRead_->documents;
    // Returns a copy, so a caller may change its document, as buildPrefabFile does when it erases
    // "version", without touching the kept one.
    if (auto known = documents.find(path); known != documents.end()) return known->second;
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) fail(site, ptr, "cannot open '" + label + "' (" + path + ")");
    try {
        return documents.emplace(path, parseJsonBounded(*text)).first->second;
    } catch (const JsonLimitError& e) {
        // A file that cannot be opened is reported at the place that asked for it, but broken JSON
        // is reported under the name of the broken file, with the asking place only added at the
        // end.
        std::string ctx = site.file.empty() ? std::string() : " (read for " + site.file + ": " + ptr + ")";
        throw SceneLoadError(label + ": " + e.what() + ctx);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        size_t at = what.find("parse error");
        std::string ctx = site.file.empty() ? std::string() : " (read for " + site.file + ": " + ptr + ")";
        throw SceneLoadError(label + ": " + (at == std::string::npos ? what : what.substr(at)) + ctx);
    }
}

json SceneBuilder::readTopFile(const std::string& path, const std::string& label) {
    if (!std::ifstream(path)) throw SceneLoadError(label + ": cannot open the file (" + path + ")");
    BuildSource none;
    // There is no matching leaveFile: the top file stays on the stack for the rest of the build,
    // so an include that leads back to it is caught.
    enterFile(path, "", none);
    return readFile(path, label, "", none);
}

void SceneBuilder::enterFile(const std::string& path, const std::string& ptr, const BuildSource& site) {
    auto& canonical = filesRead_->canonical;
    auto known = canonical.find(path);
    if (known == canonical.end()) {
        std::error_code ec;
        // Different spellings of one file must give the same key, or "a/../b.json" and "b.json"
        // would pass as two files. If the path cannot be resolved, it serves as its own key.
        std::string key = std::filesystem::weakly_canonical(path, ec).string();
        known = canonical.emplace(path, ec ? path : key).first;
    }
    const std::string& key = known->second;
    // Only files open right now are compared, so the same prefab may appear many times side by
    // side; it is refused just when it is reached from within itself.
    if (std::find(openFiles_.begin(), openFiles_.end(), key) != openFiles_.end())
        fail(site, ptr, "'" + std::filesystem::path(path).filename().string() + "' contains itself");
    if (openFiles_.size() >= kMaxFileDepth) fail(site, ptr, "prefabs and includes nest too deeply");
    openFiles_.push_back(key);
}

// Pairs with enterFile once the file's objects are built. A throw skips it, so after a failure the
// stack still holds the files that were open.
void SceneBuilder::leaveFile() { openFiles_.pop_back(); }

// --- documents ---------------------------------------------------------------------------------

void SceneBuilder::buildDocument(const json& doc, const BuildSource& src) {
    if (!doc.is_object()) fail(src, "", "expected a scene object {\"version\": 1, \"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* known[] = {"version", "name", "include", "objects", "overrides"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            fail(src, pointerJoin("", it.key()), "unknown key '" + it.key() + "'");
    }
    if (!doc.contains("version")) fail(src, "", "missing \"version\" (this build reads version 1)");
    const json& v = doc["version"];
    if (!v.is_number_integer() || v.get<long long>() != kSceneFormatVersion)
        fail(src, "/version", "unsupported version " + v.dump() + " (this build reads version 1)");
    // The name is checked for its type and otherwise not used here.
    if (doc.contains("name") && !doc["name"].is_string()) fail(src, "/name", "expected a string");

    // Includes are built before this file's own objects, and overrides come last so they can
    // address both. An included file has applied its own overrides by then, so for the same field
    // the including file has the final say. Roots are searched in build order: if both files make
    // a "Player", the key "Player" means the included one.
    if (doc.contains("include")) {
        const json& inc = doc["include"];
        if (!inc.is_array()) fail(src, "/include", "expected an array of file names");
        for (size_t i = 0; i < inc.size(); ++i) {
            std::string ptr = "/include/" + std::to_string(i);
            if (!inc[i].is_string()) fail(src, ptr, "expected a file name");
            includeFile(inc[i].get<std::string>(), ptr, src);
        }
    }
    if (doc.contains("objects")) {
        const json& objs = doc["objects"];
        if (!objs.is_array()) fail(src, "/objects", "expected an array of objects");
        for (size_t i = 0; i < objs.size(); ++i) buildObject(objs[i], "/objects/" + std::to_string(i), src, nullptr);
    }
    if (doc.contains("overrides")) PrefabOverrides::apply(*this, nullptr, doc["overrides"], "/overrides", src);
}

void SceneBuilder::includeFile(const std::string& name, const std::string& ptr, const BuildSource& src) {
    // Named next to the including file, and never outside the folders data files come from.
    if (std::string problem = assetNameProblem(name); !problem.empty())
        fail(src, ptr, "'" + text::printable(name) + "' " + problem);
    std::filesystem::path p = std::filesystem::path(src.dir) / name;
    enterFile(p.string(), ptr, src);
    json doc = readFile(p.string(), name, ptr, src);
    // dir becomes the folder of the included file, so its own includes are named relative to it.
    // The contexts chain with the nearest place first. pathRoot is none, so references in an
    // included part start at the scene's roots.
    BuildSource inner{name, " (included at " + src.file + ": " + ptr + ")" + src.context, p.parent_path().string(),
                      nullptr};
    buildDocument(doc, inner);
    leaveFile();
}

GameObject* SceneBuilder::buildPrefabFile(const std::string& name, const std::string& ptr, const BuildSource& site,
                                          Transform* parent) {
    std::string path = Runtime::get().assetPath("prefabs/" + name);
    enterFile(path, ptr, site);
    json doc = readFile(path, name, ptr, site);
    std::string how = site.file.empty() ? std::string() : " (prefab placed at " + site.file + ": " + ptr + ")";
    BuildSource inner{name, how + site.context, site.dir, nullptr};
    if (!doc.is_object()) fail(inner, "", "expected an object tree");
    if (!doc.contains("version")) fail(inner, "", "missing \"version\" (this build reads version 1)");
    if (!doc["version"].is_number_integer() || doc["version"].get<long long>() != kSceneFormatVersion)
        fail(inner, "/version", "unsupported version " + doc["version"].dump() + " (this build reads version 1)");
    // "version" must go before makeObject, because applyObjectFields refuses keys that do not
    // belong to an object. A "prefab" key at the top gets its own message below; entries among the
    // children may still place other prefabs.
    doc.erase("version");
    if (doc.contains("prefab")) fail(inner, "/prefab", "a prefab file holds one object tree, not a prefab entry");
    GameObject* g = makeObject(doc, "", inner, parent, true);
    leaveFile();
    return g;
}

// --- objects -----------------------------------------------------------------------------------

GameObject* SceneBuilder::buildObject(const json& j, const std::string& ptr, const BuildSource& src,
                                      Transform* parent) {
    if (!j.is_object()) fail(src, ptr, "expected an object");
    if (!j.contains("prefab")) return makeObject(j, ptr, src, parent, false);

    const json& name = j["prefab"];
    if (!name.is_string()) fail(src, ptr + "/prefab", "expected a prefab file name");
    // The prefab is built complete and the entry's own values are then laid over it: a prefab
    // named "Orc" placed with "name": "Boss" ends up as Boss. Components and children in the entry
    // are added to those of the prefab. Overrides run last and can reach the added children too.
    // All of these use src, so references in them are resolved from the placing file's point of
    // view, not from the prefab's root.
    GameObject* g = buildPrefabFile(name.get<std::string>(), ptr + "/prefab", src, parent);
    json fields = j;
    fields.erase("prefab");
    fields.erase("overrides");
    applyObjectFields(*g, fields, ptr, src, true);
    if (j.contains("overrides")) PrefabOverrides::apply(*this, g, j["overrides"], ptr + "/overrides", src);
    return g;
}

GameObject* SceneBuilder::makeObject(const json& j, const std::string& ptr, const BuildSource& src,
                                     Transform* parent, bool prefabRoot) {
    std::string name = "GameObject";
    if (j.contains("name")) {
        if (!j["name"].is_string()) fail(src, ptr + "/name", "expected a string");
        name = j["name"].get<std::string>();
    }
    if (j.contains("rect") && j.contains("transform")) fail(src, ptr, "give either \"transform\" or \"rect\", not both");
    Transform* p = parent ? parent : parent_;
    if (!p && !scene_) fail(src, ptr, "there is no scene to build into");
    // The kind of transform is chosen at creation by the presence of "rect"; applyObjectFields can
    // set its values later but not change the kind.
    GameObject* g = GameObject::create(name, p, j.contains("rect"));
    g->setSourceFile(src.file);
    // Equal to parent_ means top of this build, also when both are null. The object is listed
    // before its fields load, because a throw there must still leave it where discard finds it.
    // Deeper objects are not listed; they go with their root.
    if (p == parent_) roots_.push_back(g);
    if (!prefabRoot) {
        applyObjectFields(*g, j, ptr, src, false);
    } else {
        // The root exists only now, so the source is copied and completed here. Children get this
        // copy, so "body/arm" means the same anywhere in the prefab; a prefab nested inside sets
        // its own root.
        BuildSource inner = src;
        inner.pathRoot = g;  // paths inside a prefab start at its root
        applyObjectFields(*g, j, ptr, inner, false);
    }
    return g;
}

void SceneBuilder::applyObjectFields(GameObject& g, const json& j, const std::string& ptr, const BuildSource& src,
                                     bool isOverride) {
    if (!j.is_object()) fail(src, ptr, "expected an object");
    // Keys take effect in this order, whatever the file says; nlohmann's sorted objects would give
    // "children" before "components". Unknown keys are refused in a pass of their own, before
    // anything on the object changes.
    static const char* order[] = {"name", "tag", "layer", "active", "transform", "rect", "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(order), std::end(order), [&](const char* k) { return it.key() == k; }))
            fail(src, pointerJoin(ptr, it.key()), "unknown key '" + it.key() + "'");
    if (j.contains("rect") && !isRectObject(g))
        fail(src, ptr + "/rect",
             isOverride ? "'" + g.name() + "' is not an interface object; use \"transform\""
                        : "interface transforms are not available (the interface module is not installed)");

    for (const char* key : order) {
        if (!j.contains(key)) continue;
        const json& v = j[key];
        std::string vp = ptr + "/" + key;
        std::string k = key;
        if (k == "name") {
            if (!v.is_string()) fail(src, vp, "expected a string");
            g.setName(v.get<std::string>());
        } else if (k == "tag") {
            if (!v.is_string()) fail(src, vp, "expected a string");
            g.setTag(v.get<std::string>());
        } else if (k == "layer") {
            try {
                g.setLayer(static_cast<int>(readWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
            } catch (const FieldError& e) {
                fail(src, vp, e.what());
            }
        } else if (k == "active") {
            if (!v.is_boolean()) fail(src, vp, "expected true or false");
            g.setActive(v.get<bool>());
        } else if (k == "transform" || k == "rect") {
            applyTransform(g, v, vp, src);
        } else if (k == "components") {
            addComponents(g, v, vp, src);
        } else if (k == "children") {
            addChildren(g, v, vp, src);
        }
    }
}

void SceneBuilder::applyTransform(GameObject& g, const json& j, const std::string& ptr, const BuildSource& src) {
    if (!j.is_object()) fail(src, ptr, "expected an object");
    Transform& t = g.transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        std::string vp = pointerJoin(ptr, key);
        try {
            if (key == "position") {
                // Loading starts from the current position, so a coordinate the codec does not
                // write keeps its value. Scale below works the same way.
                glm::vec3 p = t.localPosition();
                VecCodec<3>::load(p, v, 2);
                t.setLocalPosition(p);
            } else if (key == "rotation") {
                // A single number turns about z: 90 becomes (0, 0, 90). The codec's own message is
                // replaced below because it would not mention this short form.
                if (v.is_number()) {
                    t.setLocalEulerAngles(glm::vec3(0.0f, 0.0f, readFloat(v)));
                } else {
                    glm::vec3 e(0.0f);
                    try {
                        VecCodec<3>::load(e, v, 3);
                    } catch (const FieldError&) {
                        throw FieldError("expected degrees about z or [x, y, z] in degrees");
                    }
                    t.setLocalEulerAngles(e);
                }
            } else if (key == "scale") {
                glm::vec3 s = t.localScale();
                // A single number scales evenly: 2 becomes (2, 2, 2).
                if (v.is_number()) s = glm::vec3(readFloat(v));
                else VecCodec<3>::load(s, v, 2);
                t.setLocalScale(s);
            } else {
                // Other keys are looked up in the description of the transform's actual type,
                // which is how a derived transform gets its extra fields.
                const TypeInfo* type = t.type();
                if (!type || !type->field(key))
                    fail(src, vp, "unknown key '" + key + "' (position, rotation, scale" +
                                      (type ? std::string(" or a field of ") + type->name : std::string()) + ")");
                loadField(t, *type, key, v, vp, src);
            }
        } catch (const FieldError& e) {
            fail(src, vp, e.what());
        }
    }
}

void SceneBuilder::addComponents(GameObject& g, const json& arr, const std::string& ptr, const BuildSource& src) {
    if (!arr.is_array()) fail(src, ptr, "expected an array of components");
    for (size_t i = 0; i < arr.size(); ++i) {
        const json& cj = arr[i];
        std::string cp = ptr + "/" + std::to_string(i);
        if (!cj.is_object()) fail(src, cp, "expected an object with a \"type\"");
        if (!cj.contains("type") || !cj["type"].is_string()) fail(src, cp + "/type", "expected a component type name");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) fail(src, cp + "/type", "unknown component type '" + typeName + "'");
        if (!type->create) fail(src, cp + "/type", "component type '" + typeName + "' cannot be created");
        // Attached before its fields load, since loadField asks the component for its game object.
        // "type" is removed from the copy because it would be looked up as a field. Existing
        // components of the same type are left alone: the array adds, it does not replace.
        Component* c = g.attach(type->create(), type);
        json fields = cj;
        fields.erase("type");
        loadComponentFields(*c, fields, cp, src);
    }
}

void SceneBuilder::addChildren(GameObject& g, const json& arr, const std::string& ptr, const BuildSource& src) {
    if (!arr.is_array()) fail(src, ptr, "expected an array of objects");
    // Going through buildObject lets a child be a plain object or a prefab entry.
    for (size_t i = 0; i < arr.size(); ++i) buildObject(arr[i], ptr + "/" + std::to_string(i), src, &g.transform());
}

// --- fields and references -----------------------------------------------------------------

void SceneBuilder::loadComponentFields(Component& c, const json& j, const std::string& ptr, const BuildSource& src) {
    if (!j.is_object()) fail(src, ptr, "expected an object of fields");
    const TypeInfo* type = c.type();
    if (!type) fail(src, ptr, "component has no description");
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string vp = pointerJoin(ptr, it.key());
        // "enabled" is the component's own switch unless its type describes a field of that name;
        // then the field gets the value.
        if (it.key() == "enabled" && !type->field("enabled")) {
            if (!it.value().is_boolean()) fail(src, vp, "expected true or false");
            c.setEnabled(it.value().get<bool>());
            continue;
        }
        loadField(c, *type, it.key(), it.value(), vp, src);
    }
}

void SceneBuilder::loadField(Component& c, const TypeInfo& type, const std::string& key, const json& value,
                             const std::string& ptr, const BuildSource& src) {
    const FieldInfo* f = type.field(key);
    if (!f) fail(src, ptr, "unknown field '" + key + "' of " + type.name);
    // A later value (an override) replaces the earlier one, references included.
    std::erase_if(refs_, [&](const PendingRef& r) { return r.owner == &c && r.field == key; });
    GameObject* self = &c.gameObject();
    LoadContext ctx;
    // The lambda holds references to arguments of this call, so a codec may use it only until load
    // returns. What commit needs later is copied into the PendingRef.
    ctx.loadRef = [this, &value, &c, &key, &ptr, &src, self](const json& j, std::function<void(GameObject*)> assign) {
        // For the third element of an array field this adds "/2" to the field's path. If the codec
        // passed a temporary, its address is not found and the field's path alone is reported.
        std::string at = ptr + locatePointer(value, &j).value_or("");
        // Null has nothing to look up, so it is assigned at once and not queued.
        if (j.is_null()) {
            assign(nullptr);
            return;
        }
        if (!j.is_string() || j.get<std::string>().empty()) fail(src, at, "expected an object path");
        refs_.push_back(PendingRef{src, at, j.get<std::string>(), self, &c, key, std::move(assign)});
    };
    try {
        f->load(c, value, ctx);
    } catch (const SceneLoadError&) {
        // Already carries its file and path; the general handler below would put a second place in
        // front of it.
        throw;
    } catch (const std::exception& e) {
        std::string at = ptr, text;
        splitFieldError(e.what(), at, text);
        fail(src, at, text);
    }
}

GameObject* SceneBuilder::findByPath(const std::string& path, GameObject* self, const BuildSource& src) const {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/')) parts.push_back(part);
    // getline makes no part after a trailing slash, so "a/" gives just "a", while a leading slash
    // gives an empty first part that is looked up as a name.
    if (parts.empty()) return nullptr;

    auto childNamed = [](GameObject* g, const std::string& n) -> GameObject* {
        for (const auto& ch : g->children())
            if (ch->name() == n && !ch->isDestroying()) return ch.get();
        return nullptr;
    };
    GameObject* cur = nullptr;
    size_t i = 0;
    // i stays 0 here, so the loop handles the first dot part itself: "../Door" from Lever goes to
    // its parent and then to the child Door. Going above a root gives null, which commit reports
    // as not found.
    if (parts[0] == "." || parts[0] == "..") {
        cur = self;
    } else if (src.pathRoot) {
        // The prefab root's own name is not part of the path: the first part is already one of its
        // children.
        cur = src.pathRoot;
    } else {
        // Here the first part is used up by the root's name, so i starts at 1. The whole scene is
        // searched, including roots that other builds made.
        Scene* s = self && self->scene() ? self->scene() : scene_;
        if (!s) return nullptr;
        for (const auto& r : s->roots())
            if (r->name() == parts[0] && !r->isDestroying()) {
                cur = r.get();
                break;
            }
        i = 1;
    }
    for (; cur && i < parts.size(); ++i) {
        if (parts[i] == ".") continue;
        cur = parts[i] == ".." ? cur->parent() : childNamed(cur, parts[i]);
    }
    return cur;
}

void SceneBuilder::commit() {
    // Assignments may throw (a component reference to an object without that component).
    for (auto& r : refs_) {
        GameObject* g = findByPath(r.path, r.self, r.src);
        if (!g) fail(r.src, r.ptr, "no object at path '" + r.path + "'");
        try {
            r.assign(g);
        } catch (const std::exception& e) {
            fail(r.src, r.ptr, e.what());
        }
    }
    // The scope must be closed before active() is asked, or this build's own scope would answer.
    // committed_ is set before hooks run, so a discard after that point leaves the live objects
    // alone; a reference that fails above leaves it false, and discard then removes everything.
    refs_.clear();
    scope_.reset();
    committed_ = true;
    if (BuildScope::active()) return;  // an outer build runs the hooks when it ends
    // A hook may destroy another root, so the raw pointers are first turned into Refs and each is
    // tested just before its turn.
    std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
    for (auto& r : roots)
        if (r) BuildScope::finishBuilding(r.get());
}

void SceneBuilder::discard() {
    refs_.clear();
    if (committed_) return;  // hooks have run: the objects are live and go the normal way
    // Newest first. detachFromParent hands ownership to owned, which destroys the object with its
    // children at the end of each round. The scope is closed after the last one, so no unfinished
    // object is left when it ends.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        std::unique_ptr<GameObject> owned;
        (*it)->detachFromParent(owned);
    }
    roots_.clear();
    scope_.reset();
}

}  // namespace engine
