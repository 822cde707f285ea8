#pragma once
// The engine's log front end, FlxG::log. There is no debugger overlay, so messages are accepted and
// dropped; the one effect is trace redirection: while redirectTraces is on, every trace line goes to
// processTraceData (and so to advanced) instead of the trace output.
#include <optional>

#include "flixkit/Dynamic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "platform/Trace.h"

namespace flixkit {

class LogStyle;

class LogFrontEnd : public Reflectable {
    FLX_CLASS_NAME(LogFrontEnd)

public:
    LogFrontEnd() = default;
    ~LogFrontEnd() override;

    // Write through set_redirectTraces.
    bool redirectTraces = false;
    // The trace handler in place before redirection began; put back when it ends.
    platform::TraceHandler _standardTraceFunction;

    virtual void add(const Dynamic& Data);
    virtual void warn(const Dynamic& Data);
    virtual void error(const Dynamic& Data);
    virtual void notice(const Dynamic& Data);
    virtual void advanced(const Dynamic& Data, const Ref<LogStyle>& Style = nullptr,
                          std::optional<bool> FireOnce = std::nullopt);
    virtual void clear();
    virtual bool set_redirectTraces(bool Redirect);
    // [Data] followed by Info's customParams, handed to advanced with the plain style.
    virtual void processTraceData(const Dynamic& Data, const Dynamic& Info = Dynamic());

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
