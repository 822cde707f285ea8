#pragma once
// The style that goes with a message handed to the log front end: prefix, colour, size, emphasis,
// a sound, whether the console opens, and a callback. Five shared styles exist from start-up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class LogStyle : public Reflectable {
    FLX_CLASS_NAME(LogStyle)

public:
    // An absent (or null) argument takes the field's default.
    explicit LogStyle(std::optional<std::string> Prefix = std::nullopt,
                      std::optional<std::string> Color = std::nullopt,
                      std::optional<std::int32_t> Size = std::nullopt,
                      std::optional<bool> Bold = std::nullopt, std::optional<bool> Italic = std::nullopt,
                      std::optional<bool> Underlined = std::nullopt,
                      std::optional<std::string> ErrorSound = std::nullopt,
                      std::optional<bool> OpenConsole = std::nullopt,
                      std::function<void()> CallbackFunction = nullptr);

    std::string prefix;
    // RRGGBB as text.
    std::string color;
    std::int32_t size;
    bool bold;
    bool italic;
    bool underlined;
    // Sound asset path without extension; none when absent.
    std::optional<std::string> errorSound;
    bool openConsole;
    std::function<void()> callbackFunction;

    static Ref<LogStyle> NORMAL;
    static Ref<LogStyle> WARNING;
    static Ref<LogStyle> ERROR;
    static Ref<LogStyle> NOTICE;
    static Ref<LogStyle> CONSOLE;

    // Fresh predefined styles (tests).
    static void resetStatics();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

// The debugger layouts, in index order.
enum class DebuggerLayout : std::int32_t { STANDARD, MICRO, BIG, TOP, LEFT, RIGHT };
// Where a debugger button sits, in index order.
enum class ButtonAlignment : std::int32_t { LEFT, MIDDLE, RIGHT };

} // namespace flixkit
