#pragma once
// Makes writing past a file size limit fail while it lives (the write returns EFBIG rather than the
// process being signalled), then puts the previous limit and signal handling back. Root is held to
// it too, so it is the way to make a write fail in any folder.
#include <sys/resource.h>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _saved{};
    void (*_savedHandler)(int) = nullptr;
};

} // namespace testsupport
