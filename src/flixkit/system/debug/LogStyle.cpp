/*
 * Builds log styles from optional settings, exposes their fields by name, and creates the five
 * shared styles during static initialisation. resetStatics builds the same five again as new
 * objects, so a Ref taken earlier keeps pointing at the old style.
 */
#include "flixkit/system/debug/LogStyle.h"

namespace flixkit {

// Each absent option takes its default: an empty prefix, colour "FFFFFF", size 12, no emphasis and
// the console left closed. errorSound simply stays absent, and callbackFunction may be empty.
LogStyle::LogStyle(std::optional<std::string> Prefix, std::optional<std::string> Color,
                   std::optional<std::int32_t> Size, std::optional<bool> Bold, std::optional<bool> Italic,
                   std::optional<bool> Underlined, std::optional<std::string> ErrorSound,
                   std::optional<bool> OpenConsole, std::function<void()> CallbackFunction)
    : prefix(Prefix.value_or("")), color(Color.value_or("FFFFFF")), size(Size.value_or(12)),
      bold(Bold.value_or(false)), italic(Italic.value_or(false)), underlined(Underlined.value_or(false)),
      errorSound(std::move(ErrorSound)), openConsole(OpenConsole.value_or(false)),
      callbackFunction(std::move(CallbackFunction)) {}

namespace {
// Shorthand for the shared styles: size 12, neither italic nor underlined, and no callback.
Ref<LogStyle> make(std::string prefix, std::string color, bool bold, std::optional<std::string> sound,
                   bool open) {
    return std::make_shared<LogStyle>(std::move(prefix), std::move(color), 12, bold, false, false,
                                      std::move(sound), open);
}
} // namespace

Ref<LogStyle> LogStyle::NORMAL = std::make_shared<LogStyle>();
Ref<LogStyle> LogStyle::WARNING = make("[WARNING] ", "FFFF00", true, "assets/sounds/beep", true);
Ref<LogStyle> LogStyle::ERROR = make("[ERROR] ", "FF0000", true, "assets/sounds/beep", true);
Ref<LogStyle> LogStyle::NOTICE = make("[NOTICE] ", "008000", true, std::nullopt, false);
// The prefix is an HTML character reference, kept as written.
Ref<LogStyle> LogStyle::CONSOLE = make("&#62; ", "0000ff", true, std::nullopt, false);

// These must match the definitions above so that a reset gives back the start-up values.
void LogStyle::resetStatics() {
    NORMAL = std::make_shared<LogStyle>();
    WARNING = make("[WARNING] ", "FFFF00", true, "assets/sounds/beep", true);
    ERROR = make("[ERROR] ", "FF0000", true, "assets/sounds/beep", true);
    NOTICE = make("[NOTICE] ", "008000", true, std::nullopt, false);
    CONSOLE = make("&#62; ", "0000ff", true, std::nullopt, false);
}

const PropertyTable& LogStyle::properties() {
    // Built once, on the first call. callbackFunction is not listed, so it cannot be read or set
    // by name.
    static const PropertyTable table =
        PropertyTable::Builder<LogStyle>(Reflectable::properties())
            .field("prefix", &LogStyle::prefix)
            .field("color", &LogStyle::color)
            .field("size", &LogStyle::size)
            .field("bold", &LogStyle::bold)
            .field("italic", &LogStyle::italic)
            .field("underlined", &LogStyle::underlined)
            .property(
                "errorSound",
                [](const LogStyle& s) { return s.errorSound ? Dynamic(*s.errorSound) : Dynamic(); },
                [](LogStyle& s, const Dynamic& v) {
                    // A null value clears the sound; any other value is stored as its text.
                    s.errorSound = v.isNull() ? std::nullopt : std::optional<std::string>(v.asString());
                })
            .field("openConsole", &LogStyle::openConsole)
            .build();
    return table;
}

} // namespace flixkit
