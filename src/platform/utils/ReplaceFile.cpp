#include "platform/utils/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>

namespace platform {

namespace {

// Random enough that two writers (threads or processes) never draw the same name in practice; the
// exclusive create settles it when they do.
std::string replaceFileSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 bits = [] {
        std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        seed ^= static_cast<std::uint64_t>(::getpid()) << 32;
        seed ^= std::hash<std::thread::id>{}(std::this_thread::get_id());
        try {
            seed ^= std::random_device{}();
        } catch (const std::exception&) {
            // No entropy source: the clock, process and thread still tell writers apart.
        }
        return std::mt19937_64(seed);
    }();
    std::string suffix(6, 'A');
    for (char& c : suffix) c = kLetters[bits() % (sizeof(kLetters) - 1)];
    return suffix;
}

std::error_code replaceFileError() {
    return {errno, std::generic_category()};
}

// Closes and removes a temporary file on every path out unless it was renamed into place.
struct ReplaceFileTemp {
    std::filesystem::path name;
    int fd = -1;
    bool renamed = false;
    ~ReplaceFileTemp() {
        if (fd >= 0) ::close(fd);
        if (!renamed && !name.empty()) ::unlink(name.c_str());
    }
};

constexpr int kReplaceFileTries = 100;

} // namespace

std::error_code replaceFile(const std::filesystem::path& target, std::string_view bytes) {
    ReplaceFileTemp temp;
    for (int attempt = 0; attempt < kReplaceFileTries && temp.fd < 0; ++attempt) {
        std::filesystem::path name = target;
        name += ".tmp-" + replaceFileSuffix();
        // O_EXCL never opens what exists, a link included; O_NOFOLLOW says so again.
        temp.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (temp.fd >= 0)
            temp.name = std::move(name);
        else if (errno != EEXIST)
            return replaceFileError();
    }
    if (temp.fd < 0) return std::make_error_code(std::errc::file_exists);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temp.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return replaceFileError();
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(temp.fd) != 0) return replaceFileError();
    const int closed = ::close(temp.fd);
    temp.fd = -1;
    if (closed != 0) return replaceFileError();
    if (::rename(temp.name.c_str(), target.c_str()) != 0) return replaceFileError();
    temp.renamed = true;

    // The rename itself reaches the disk with the folder; the new contents are in place already, so
    // a folder that cannot be synced is no failure.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace platform
