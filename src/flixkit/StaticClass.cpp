/*
 * Keeps one process-wide registry that maps simple names to StaticClass objects. `find` registers
 * the engine's classes lazily, on its first call, then looks up the name. `define` creates an
 * entry or returns the existing one, so repeated calls add to the same table. The `std::less<>`
 * comparator lets a string_view look up keys without building a string.
 */
#include "flixkit/StaticClass.h"

#include <map>
#include <memory>

namespace flixkit {

// Each static-only class of the engine describes its statics in one function, defined beside the
// class; listing them here links every one of them in, whoever uses the class.
void registerFlxGStatics(StaticClass&);
void registerFlxCollisionStatics(StaticClass&);
void registerFlxGradientStatics(StaticClass&);
void registerFlxSpriteUtilStatics(StaticClass&);
void registerConsoleUtilStatics(StaticClass&);
void registerFlxFlickerStatics(StaticClass&);

namespace {

using Registry = std::map<std::string, Ref<StaticClass>, std::less<>>;

Registry& registry() {
    static Registry classes;
    return classes;
}

void registerEngineClasses() {
    // The flag is set before the register functions run, so a `find` reached from inside one of
    // them does not start registration again.
    static bool done = false;
    if (done) return;
    done = true;
    registerFlxGStatics(StaticClass::define("FlxG"));
    registerFlxCollisionStatics(StaticClass::define("FlxCollision"));
    registerFlxGradientStatics(StaticClass::define("FlxGradient"));
    registerFlxSpriteUtilStatics(StaticClass::define("FlxSpriteUtil"));
    registerConsoleUtilStatics(StaticClass::define("ConsoleUtil"));
    registerFlxFlickerStatics(StaticClass::define("FlxFlicker"));
}

} // namespace

Ref<StaticClass> StaticClass::find(std::string_view name) {
    registerEngineClasses();
    auto it = registry().find(name);
    // Returns a shared Ref, so a caller's copy stays valid even if the entry is later undefined.
    return it == registry().end() ? nullptr : it->second;
}

// Does not trigger engine registration. A class defined early under an engine name is the same
// object that engine registration later fills in.
StaticClass& StaticClass::define(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end())
        it = registry().emplace(std::string(name), std::make_shared<StaticClass>(std::string(name))).first;
    return *it->second;
}

void StaticClass::undefine(std::string_view name) {
    auto it = registry().find(name);
    // Once registration has run, an engine class that is undefined here is not registered again by
    // a later `find`.
    if (it != registry().end()) registry().erase(it);
}

} // namespace flixkit
