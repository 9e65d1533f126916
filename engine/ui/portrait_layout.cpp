/*
 * Switches listed field values, and optionally the object's active flag, between a portrait and a
 * landscape version as the screen turns. The first apply() runs collect(), which pairs each listed
 * portrait value with its authored one in stored_; after that, apply() only loads one side of each
 * pair when the shape differs from the last one applied. awake() applies the fields alone, while
 * followScreen() goes through the shared instance list and settles the active flag too.
 * Constructor and destructor maintain that list, which followScreen() relies on to tell live
 * pointers from stale ones.
 */
#include "engine/ui/portrait_layout.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
// Every PortraitLayout that exists, in construction order; entries leave in the destructor.
std::vector<PortraitLayout*>& instances() {
    static std::vector<PortraitLayout*> list;
    return list;
}

// Searches from the given type towards its bases, so the nearest declaration of a name wins. A
// null type or an unknown name gives null.
const FieldInfo* fieldOf(const TypeInfo* t, const std::string& name) {
    for (; t; t = t->base)
        if (const FieldInfo* f = t->field(name)) return f;
    return nullptr;
}
}  // namespace

nlohmann::json FieldCodec<LayoutValues>::save(const LayoutValues& v, SaveContext&) { return v.json; }

void FieldCodec<LayoutValues>::load(LayoutValues& v, const nlohmann::json& j, LoadContext&) {
    // Thrown before v is touched, so a bad value leaves the previous one in place.
    if (!j.is_object()) throw FieldError("expected an object of field values");
    v.json = j;
}

nlohmann::json FieldCodec<OptionalFlag>::save(const OptionalFlag& v, SaveContext&) {
    // One JSON value carries three states: null for unsaid, otherwise the flag itself.
    return v.given ? nlohmann::json(v.value) : nlohmann::json();
}

void FieldCodec<OptionalFlag>::load(OptionalFlag& v, const nlohmann::json& j, LoadContext&) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_boolean()) throw FieldError("expected true, false or null");
    v = {true, j.get<bool>()};
}

void PortraitLayout::describe(TypeBuilder<PortraitLayout>& t) {
    t.passive();  // places interface objects when the screen turns, which a run never does
    t.field("rect", &PortraitLayout::rect);
    t.field("set", &PortraitLayout::set);
    t.field("active", &PortraitLayout::active);
    t.field("landscape", &PortraitLayout::landscape);
}

// Registered here and not in awake(), so followScreen() also reaches a component that has not
// woken; its first apply() then does the collecting.
PortraitLayout::PortraitLayout() { instances().push_back(this); }

PortraitLayout::~PortraitLayout() {
    auto& list = instances();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool PortraitLayout::portrait() {
    const glm::vec2 s = Canvas::screenSize();
    // A square screen counts as landscape: 720 by 720 gives false.
    return s.x < s.y;
}

// Leaves activeShape_ at -1, so the next followScreen() still settles the active flag even though
// the fields are already in shape.
void PortraitLayout::awake() { apply(portrait(), false); }

void PortraitLayout::followScreen() {
    const bool p = portrait();
    // Copied: activating an object may wake components that make more of these.
    std::vector<PortraitLayout*> list = instances();
    for (PortraitLayout* l : list) {
        const auto& now = instances();
        // The copied pointer is only compared until it is found in the current list, because an
        // earlier apply() in this loop may have destroyed its object.
        if (std::find(now.begin(), now.end(), l) == now.end()) continue;
        // A skipped component keeps its old shape_, so a later pass still applies the change.
        if (l->gameObject().isBuilding() || l->isDestroying()) continue;
        l->apply(p, true);
    }
}

// Reads what the lists name: for each field, the portrait value and the authored one (kept in
// "landscape" when a copy brought them). A name that does not fit the object is an error in the
// scene, reported once with its place.
bool PortraitLayout::collect() {
    // Set before any work, so a wrong name is logged once and not on every pass.
    collected_ = true;
    const nlohmann::json kept = landscape.json;
    nlohmann::json authored = nlohmann::json::object();
    const std::string where = gameObject().path() + "/PortraitLayout";
    SaveContext save;
    // The throw lands in add()'s catch, so a field holding a reference is logged and never reaches
    // stored_.
    save.saveRef = [](const GameObject*) -> nlohmann::json {
        throw FieldError("an object reference cannot change with the screen's shape");
    };
    auto add = [&](Component* c, const TypeInfo* type, const std::string& key, const nlohmann::json& values) {
        for (const auto& [name, value] : values.items()) {
            const FieldInfo* f = fieldOf(type, name);
            if (!f || !f->load || !f->save) {
                log::error(where + ": " + key + " has no field '" + name + "'");
                continue;
            }
            try {
                // A kept value wins over the live field. If the authored width is 100 and the
                // portrait one 80, a copy made in portrait holds 80 in the field but 100 here, and
                // 100 is what landscape must restore.
                const nlohmann::json* was = kept.contains(key) && kept[key].contains(name) ? &kept[key][name] : nullptr;
                nlohmann::json now = was ? *was : f->save(*c, save);
                // Keys are flat, "rect" or "set.Canvas", the same form in which kept is searched
                // above.
                authored[key][name] = now;
                stored_.push_back({c, f, value, std::move(now)});
            } catch (const std::exception& e) {
                log::error(where + ": " + key + "." + name + ": " + e.what());
            }
        }
    };
    if (!rect.json.empty()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&transform()))
            add(rt, TypeRegistry::instance().tryOf<RectTransform>(), "rect", rect.json);
        else
            log::error(where + ": rect is given but the object has no RectTransform");
    }
    for (const auto& [typeName, values] : set.json.items()) {
        Component* c = gameObject().getComponent(typeName);
        if (!c) {
            log::error(where + ": the object has no " + typeName);
            continue;
        }
        if (!values.is_object()) {
            log::error(where + ": set." + typeName + " must be an object of field values");
            continue;
        }
        add(c, c->type(), "set." + typeName, values);
    }
    // As with the fields, a kept flag goes before the current one, which in a copy may already be
    // the portrait flag.
    activeLandscape_ = kept.contains("active") && kept["active"].is_boolean() ? kept["active"].get<bool>()
                                                                              : gameObject().activeSelf();
    if (active.given) authored["active"] = activeLandscape_;
    landscape.json = std::move(authored);
    return true;
}

void PortraitLayout::apply(bool p, bool withActive) {
    if (!collected_) collect();
    const int shape = p ? 1 : 0;
    if (shape_ != shape) {
        // Recorded before loading, so a field that fails to load is logged once per turn and not
        // retried each pass.
        shape_ = shape;
        LoadContext load;
        load.loadRef = [](const nlohmann::json&, std::function<void(GameObject*)>) {
            throw FieldError("an object reference cannot change with the screen's shape");
        };
        for (Stored& s : stored_) {
            try {
                s.field->load(*s.component, p ? s.portrait : s.landscape, load);
            } catch (const std::exception& e) {
                log::error(gameObject().path() + "/PortraitLayout: " + s.field->name + ": " + e.what());
            }
        }
        // Plain fields (a layout group's cells, a canvas's reference) do not mark the layout.
        if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && !stored_.empty()) rt->markDirty();
    }
    if (withActive && active.given && activeShape_ != shape) {
        // Tracked apart from shape_ because awake() applies fields only. Between turns the flag is
        // not enforced, so a change made by other code stands until the shape changes.
        activeShape_ = shape;
        const bool want = p ? active.value : activeLandscape_;
        if (gameObject().activeSelf() != want) gameObject().setActive(want);
    }
}

}  // namespace engine
