/*
 * Implements the log front end. The message methods are empty, so the only behaviour is trace
 * redirection. set_redirectTraces swaps the platform trace handler in or out and keeps the
 * replaced one in _standardTraceFunction. The installed handler passes each line to
 * processTraceData, which wraps it in a list and calls advanced. The destructor puts the saved
 * handler back if redirection is still on.
 */
#include "flixkit/system/frontEnds/LogFrontEnd.h"

#include <memory>

#include "flixkit/system/debug/LogStyle.h"

namespace flixkit {

LogFrontEnd::~LogFrontEnd() {
    // A redirecting front end that goes away hands the trace output back.
    if (redirectTraces) platform::setTraceHandler(_standardTraceFunction);
}

void LogFrontEnd::add(const Dynamic&) {}
void LogFrontEnd::warn(const Dynamic&) {}
void LogFrontEnd::error(const Dynamic&) {}
void LogFrontEnd::notice(const Dynamic&) {}
void LogFrontEnd::advanced(const Dynamic&, const Ref<LogStyle>&, std::optional<bool>) {}
void LogFrontEnd::clear() {}

bool LogFrontEnd::set_redirectTraces(bool Redirect) {
    // Only a real change of state acts. Turning redirection on twice would otherwise overwrite the
    // saved handler with this front end's own handler.
    if (Redirect && !redirectTraces) {
        // The handler captures a weak pointer, so it does not keep the front end alive and does
        // nothing once the front end is gone. If the front end is not owned by a shared_ptr, the
        // lock is empty and the handler drops every line.
        std::weak_ptr<LogFrontEnd> self = std::static_pointer_cast<LogFrontEnd>(weak_from_this().lock());
        // The value setTraceHandler returns is the handler it replaced, and it is kept for
        // restoring later.
        _standardTraceFunction = platform::setTraceHandler([self](std::string_view line) {
            if (const auto log = self.lock()) log->processTraceData(Dynamic(std::string(line)));
        });
    } else if (!Redirect && redirectTraces) {
        platform::setTraceHandler(_standardTraceFunction);
        // Cleared after restoring so that a later redirect saves the handler in place at that
        // time.
        _standardTraceFunction = nullptr;
    }
    redirectTraces = Redirect;
    return Redirect;
}

void LogFrontEnd::processTraceData(const Dynamic& Data, const Dynamic& Info) {
    // Example: Data "hi" with Info {customParams: [1, 2]} gives ["hi", 1, 2]. A non-record Info
    // skips the customParams lookup.
    Dynamic list = Dynamic::array({Data});
    const Dynamic params = Info.isRecord() ? Info.get("customParams") : Dynamic();
    for (std::size_t i = 0; i < params.size(); ++i) list.push(params.at(i));
    advanced(list, LogStyle::NORMAL);
}

const PropertyTable& LogFrontEnd::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<LogFrontEnd>(Reflectable::properties())
            .property("redirectTraces", &LogFrontEnd::redirectTraces, &LogFrontEnd::set_redirectTraces)
            .method("add", &LogFrontEnd::add)
            .method("warn", &LogFrontEnd::warn)
            .method("error", &LogFrontEnd::error)
            .method("notice", &LogFrontEnd::notice)
            .method("advanced",
                    [](LogFrontEnd& log, const std::vector<Dynamic>& a) {
                        // Reflection adapter. Missing trailing arguments become an empty Data, a
                        // null style and no FireOnce. A null third argument also means no
                        // FireOnce; any other third argument is read with asBool.
                        const Dynamic fire = a.size() > 2 ? a[2] : Dynamic();
                        log.advanced(a.empty() ? Dynamic() : a[0],
                                     a.size() > 1 ? a[1].as<LogStyle>() : nullptr,
                                     fire.isNull() ? std::nullopt : std::optional<bool>(fire.asBool()));
                        return Dynamic();
                    })
            .method("clear", &LogFrontEnd::clear)
            .method("set_redirectTraces", &LogFrontEnd::set_redirectTraces)
            .method("processTraceData", &LogFrontEnd::processTraceData)
            .build();
    return table;
}

} // namespace flixkit
