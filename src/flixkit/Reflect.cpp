/*
 * Implements name lookup through linked property tables and the dotted-path access built on top of
 * it. Each PropertyTable links to a base table through `_base`, and lookups walk from the object's
 * own table toward the root, so a derived class's entry hides a base entry of the same name. Each
 * Reflect property operation first calls `resolve` to walk the leading path segments through
 * getters, then looks up the final segment on the object it reached. Methods are looked up on the
 * object itself only, with no dotted paths.
 */
#include "flixkit/Reflect.h"

namespace flixkit {

// ---- Reflectable --------------------------------------------------------------------------------

const PropertyTable& Reflectable::properties() {
    // A function-local static, so it is built once, on the first call, and every caller shares it.
    static const PropertyTable table(staticClassName());
    return table;
}

const PropertyTable& Reflectable::propertyTable() const {
    // Reflect always goes through this virtual, so a class that overrides it redirects every
    // by-name lookup on its objects.
    return properties();
}

std::string Reflectable::toString() const {
    return "[object " + std::string(className()) + "]";
}

// ---- PropertyTable ------------------------------------------------------------------------------

const PropertyTable::Property* PropertyTable::findProperty(std::string_view name) const {
    // Searches the nearest table first, so the first match wins and a subclass entry hides a base
    // entry with the same name.
    for (const PropertyTable* t = this; t; t = t->_base) {
        auto it = t->_properties.find(name);
        if (it != t->_properties.end()) return &it->second;
    }
    return nullptr;
}

const PropertyTable::Method* PropertyTable::findMethod(std::string_view name) const {
    for (const PropertyTable* t = this; t; t = t->_base) {
        auto it = t->_methods.find(name);
        if (it != t->_methods.end()) return &it->second;
    }
    return nullptr;
}

std::vector<std::string> PropertyTable::propertyNames() const {
    // The chain is collected first so it can be replayed from the root down: base names come
    // before subclass names.
    std::vector<const PropertyTable*> chain;
    for (const PropertyTable* t = this; t; t = t->_base) chain.push_back(t);
    std::vector<std::string> names;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& [name, prop] : (*it)->_properties) {
            bool seen = false;
            // A name redefined lower in the chain keeps its base position and is listed once; the
            // linear scan makes this quadratic in the number of names.
            for (const std::string& n : names) seen = seen || n == name;
            if (!seen) names.push_back(name);
        }
    }
    return names;
}

// ---- Reflect ------------------------------------------------------------------------------------

namespace {

// Walks all but the last segment of a dotted path; answers the owner of the last segment (kept
// alive in `holder` when it came out of a property) and the last segment's name.
const Reflectable* resolve(const Reflectable& obj, std::string_view path, Ref<Reflectable>& holder,
                           std::string_view& last) {
    const Reflectable* current = &obj;
    while (true) {
        // Example: for "scale.x" the dot is at 5, so "scale" is read from `current` and the loop
        // repeats on "x", which has no dot and is returned as `last`. An empty path returns `obj`
        // itself with an empty `last`.
        const std::size_t dot = path.find('.');
        if (dot == std::string_view::npos) {
            last = path;
            return current;
        }
        const PropertyTable::Property* prop = current->propertyTable().findProperty(path.substr(0, dot));
        // A write-only property cannot be passed through, because there is no value to step into.
        if (!prop || !prop->get) return nullptr;
        holder = prop->get(*current).as<Reflectable>();
        // The step fails when the value is not a Reflectable, for example a number.
        if (!holder) return nullptr;
        // `holder` owns the object `current` points to. Reassigning it releases the previous
        // step's object, which is no longer needed.
        current = holder.get();
        path = path.substr(dot + 1);
    }
}

} // namespace

bool Reflect::hasProperty(const Reflectable& obj, std::string_view path) {
    Ref<Reflectable> holder;
    std::string_view last;
    const Reflectable* owner = resolve(obj, path, holder, last);
    // True even for a property with no getter or setter; only the final name has to exist.
    return owner && owner->propertyTable().findProperty(last) != nullptr;
}

Dynamic Reflect::getProperty(const Reflectable& obj, std::string_view path) {
    Ref<Reflectable> holder;
    std::string_view last;
    const Reflectable* owner = resolve(obj, path, holder, last);
    if (!owner) return {};
    const PropertyTable::Property* prop = owner->propertyTable().findProperty(last);
    // Also null for a property that exists but has no getter.
    return prop && prop->get ? prop->get(*owner) : Dynamic();
}

bool Reflect::setProperty(Reflectable& obj, std::string_view path, const Dynamic& value) {
    Ref<Reflectable> holder;
    std::string_view last;
    // The owner is reached through getters only; writing to it is what the caller asked for.
    auto* owner = const_cast<Reflectable*>(resolve(obj, path, holder, last));
    if (!owner) return false;
    const PropertyTable::Property* prop = owner->propertyTable().findProperty(last);
    if (!prop || !prop->set) return false;
    prop->set(*owner, value);
    return true;
}

bool Reflect::setField(Reflectable& obj, std::string_view path, const Dynamic& value) {
    Ref<Reflectable> holder;
    std::string_view last;
    auto* owner = const_cast<Reflectable*>(resolve(obj, path, holder, last));
    if (!owner) return false;
    const PropertyTable::Property* prop = owner->propertyTable().findProperty(last);
    // The same as setProperty, except that it goes through the table's `setField` entry rather
    // than `set`.
    if (!prop || !prop->setField) return false;
    prop->setField(*owner, value);
    return true;
}

bool Reflect::hasMethod(const Reflectable& obj, std::string_view name) {
    // The name is taken literally, so "a.b" is not resolved as a path.
    return obj.propertyTable().findMethod(name) != nullptr;
}

std::optional<Dynamic> Reflect::callMethod(Reflectable& obj, std::string_view name,
                                           const std::vector<Dynamic>& args) {
    const PropertyTable::Method* m = obj.propertyTable().findMethod(name);
    if (!m) return std::nullopt;
    // The method's result is wrapped even when it is a null Dynamic, so nullopt means only that
    // the method was missing.
    return (*m)(obj, args);
}

} // namespace flixkit
