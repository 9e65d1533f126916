/*
 * Looks up component type descriptions and, inside one, its fields, operations and routines by
 * name. A search inside a type starts at that type and follows the base links, so a derived entry
 * hides a base entry of the same name, and a miss gives null. The registry belongs to the running
 * engine, and add() has to fill it before lookups find anything.
 */
#include "engine/core/type_registry.hpp"

#include "engine/core/context.hpp"
#include "engine/core/transform.hpp"

namespace engine {

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->operations)
            if (o.name == n) return &o;
    return nullptr;
}

const RoutineInfo* TypeInfo::routine(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& r : t->routines)
            if (r.name == n) return &r;
    return nullptr;
}

// Compares addresses, so a type counts as deriving from itself.
bool TypeInfo::derivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() { return CoreContext::running<TypeRegistry>(); }

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only: an unregistered subclass of a registered type gives null.
const TypeInfo* TypeRegistry::findByType(const std::type_info& t) const {
    auto it = byType_.find(t.name());
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    return out;
}

void registerCoreTypes() { TypeRegistry::instance().add<Transform>(); }

}  // namespace engine
