#pragma once
// Shared by the fuzz targets (fuzz/*Fuzz.cpp): property checks that stop the run with a message,
// a private temporary folder, and silence for the trace output.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Trace.h"

namespace fuzzsupport {

// A broken property is a finding like a crash: say which, then abort so libFuzzer keeps the input.
inline void check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder for this process, removed at exit.
inline const std::filesystem::path& tempFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "skorvex-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) check(false, "a temporary folder can be made");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(tempFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    check(out != nullptr, "the fuzz input can be written to a file");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

inline std::string readFile(const std::filesystem::path& file) {
    std::string bytes;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return bytes;
    char piece[65536];
    std::size_t n = 0;
    while ((n = std::fread(piece, 1, sizeof piece, in)) > 0) bytes.append(piece, n);
    std::fclose(in);
    return bytes;
}

// The loaders report damaged input on the trace output; a fuzz run would drown in it.
inline void silenceTrace() {
    platform::setTraceHandler([](std::string_view) {});
}

// A message that echoes outside input stays short and printable (new lines allowed).
inline bool tidyMessage(std::string_view message, std::size_t maxBytes) {
    if (message.size() > maxBytes) return false;
    for (const char ch : message) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n') || c >= 0x7F) return false;
    }
    return true;
}

} // namespace fuzzsupport
