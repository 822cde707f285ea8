#pragma once
// Collects the lines written through platform::trace while it lives, then puts the previous
// handler back. Captures nest: the innermost one receives the lines. The handler shares the list,
// so one that something else kept and calls later (a log front end restoring it) stays harmless.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Trace.h"

namespace testsupport {

class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Lines holding `text` anywhere.
    long count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }

private:
    std::shared_ptr<std::vector<std::string>> _lines = std::make_shared<std::vector<std::string>>();

public:
    std::vector<std::string>& lines = *_lines;

private:
    platform::TraceHandler _previous;
};

} // namespace testsupport
