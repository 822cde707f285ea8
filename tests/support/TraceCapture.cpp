/*
 * Installs a trace handler that appends each line to a shared list and restores the previous
 * handler afterwards.
 */
#include "support/TraceCapture.h"

#include <algorithm>
#include <utility>

namespace testsupport {

TraceCapture::TraceCapture() {
    _previous = platform::setTraceHandler([list = _lines](std::string_view line) { list->emplace_back(line); });
}

TraceCapture::~TraceCapture() { platform::setTraceHandler(std::move(_previous)); }

// A line counts once however many times it holds text.
long TraceCapture::count(std::string_view text) const {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace testsupport
