/*
 * Implements the input front end. simpleClassName reduces a manager's type to a short name that
 * add compares to refuse duplicates. reset, update, onFocus, onFocusLost and destroy each forward
 * to every listed manager through one helper that walks the list by index.
 */
#include "flixkit/system/frontEnds/InputFrontEnd.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace flixkit {

namespace {

// Uses the Itanium ABI demangler. The malloc'd buffer is released by the unique_ptr's std::free
// deleter. If the demangler fails (nonzero status or a null result), the raw type_info name is
// used instead.
std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Calls Operation on every listed manager; the length is re-read before each entry and each
// manager is held while it runs.
template <class Operation> void fanOut(std::vector<Ref<IFlxInput>>& list, Operation operation) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<IFlxInput> input = list[i];
        // Empty slots are skipped rather than dereferenced.
        if (input) operation(*input);
    }
}

} // namespace

std::string InputFrontEnd::simpleClassName(const IFlxInput& Input) {
    std::string name;
    // Engine objects report their registered class name, and other implementations fall back to
    // the demangled type name. Both are then cut down to the same simple form so they can be
    // compared.
    if (const auto* reflectable = dynamic_cast<const Reflectable*>(&Input))
        name = std::string(reflectable->className());
    else
        name = demangled(typeid(Input));
    // Every "::" becomes "."; then the part after the last dot.
    std::string dotted;
    dotted.reserve(name.size());
    // Example: "flixkit::input::FlxMouse" becomes "flixkit.input.FlxMouse", and rfind then leaves
    // "FlxMouse". A name with no separator is returned whole.
    for (std::size_t i = 0; i < name.size();) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            i += 2;
        } else {
            dotted += name[i++];
        }
    }
    const std::size_t dot = dotted.rfind('.');
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

void InputFrontEnd::reset() {
    fanOut(list, [](IFlxInput& input) { input.reset(); });
}

void InputFrontEnd::update() {
    fanOut(list, [](IFlxInput& input) { input.update(); });
}

void InputFrontEnd::onFocus() {
    fanOut(list, [](IFlxInput& input) { input.onFocus(); });
}

void InputFrontEnd::onFocusLost() {
    fanOut(list, [](IFlxInput& input) { input.onFocusLost(); });
}

void InputFrontEnd::destroy() {
    fanOut(list, [](IFlxInput& input) { input.destroy(); });
}

} // namespace flixkit
