/*
 * Turns canvases and raw bytes into files under the output root, and records them for the Markdown
 * asset and sound tables. png and sheet both pass through grid, which encodes the canvas, writes
 * it with bytes and appends an AssetEntry holding the frame layout. file records an entry with
 * zero frames, and clip writes its bytes and keeps its ClipEntry. bytes is where every file is
 * written: it makes folders, truncates, throws on failure and adds the path to the written list.
 * The tables list rows in the order the calls were made.
 */
#include "Output.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/display/BitmapData.h"

namespace assetgen {

// Goes through a platform bitmap of the same size; an empty result means encoding failed, which
// grid turns into an exception.
std::vector<std::uint8_t> encodePng(const Canvas& image) {
    platform::BitmapData bmp(image.width(), image.height(), true, 0);
    std::uint32_t* px = bmp.mutablePixels();
    const auto& src = image.pixels();
    for (std::size_t i = 0; i < src.size(); ++i) {
        // Fully transparent pixels are stored as 0 so that hidden colour never varies the bytes.
        px[i] = alphaOf(src[i]) ? src[i] : 0u;
    }
    bmp.notifyChanged();
    return bmp.encodePNG();
}

void Output::png(const std::string& relPath, const Canvas& image, const std::string& shows) {
    // A single picture is a grid of one cell the size of the whole image, with no gap.
    grid(relPath, image, image.width(), image.height(), 1, 1, 0, shows);
}

void Output::sheet(const std::string& relPath, const Sheet& s, const std::string& shows) {
    grid(relPath, s.image, s.frameW, s.frameH, s.count, s.perRow, 0, shows);
}

void Output::grid(const std::string& relPath, const Canvas& image, int cellW, int cellH, int cells,
                  int perRow, int gap, const std::string& shows) {
    std::vector<std::uint8_t> data = encodePng(image);
    // Throws before anything is written or recorded, so a failed encoding leaves no file and no
    // table row.
    if (data.empty()) throw std::runtime_error("PNG encoding failed for " + relPath);
    bytes(relPath, data);
    _entries.push_back({relPath, cellW, cellH, cells, perRow, gap, image.width(), image.height(), shows});
}

void Output::file(const std::string& relPath, const std::vector<std::uint8_t>& data,
                  const std::string& shows) {
    bytes(relPath, data);
    // frames stays 0, which markdownTable prints as dashes in every frame column.
    AssetEntry e;
    e.path = relPath;
    e.shows = shows;
    _entries.push_back(e);
}

std::string Output::markdownTable() const {
    std::string t = "| File | Frame | Frames | Per row | Gap | Size | What it shows |\n";
    t += "|---|---|---|---|---|---|---|\n";
    for (const AssetEntry& e : _entries) {
        if (e.frames == 0) {
            t += "| `assets/" + e.path + "` | - | - | - | - | - | " + e.shows + " |\n";
            continue;
        }
        t += "| `assets/" + e.path + "` | " + std::to_string(e.frameW) + "x" + std::to_string(e.frameH) +
             " | " + std::to_string(e.frames) + " | " + std::to_string(e.perRow) + " | " +
             std::to_string(e.gap) + " | " + std::to_string(e.width) + "x" + std::to_string(e.height) +
             " | " + e.shows + " |\n";
    }
    return t;
}

void Output::clip(const ClipEntry& entry, const std::vector<std::uint8_t>& data) {
    bytes(entry.path, data);
    _clips.push_back(entry);
}

namespace {

// Two decimals, so 1.5 becomes "1.50"; snprintf never writes past the 32-byte buffer.
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

} // namespace

std::string Output::clipTable() const {
    std::string t = "| Name | File | Length (s) | Loop | What it is | How it is made |\n";
    t += "|---|---|---|---|---|---|\n";
    for (const ClipEntry& c : _clips) {
        // The length shows as a range, for example "0.40-0.75".
        t += "| " + c.name + " | `assets/" + c.path + "` | " + seconds(c.minSeconds) + "-" + seconds(c.maxSeconds) +
             " | " + (c.loop ? "yes" : "no") + " | " + c.what + " | " + c.how + " |\n";
    }
    return t;
}

void Output::bytes(const std::string& relPath, const std::vector<std::uint8_t>& data) {
    const std::filesystem::path path = _root / relPath;
    // Parent folders are created first, so nested paths such as images/... work on a fresh root.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // The second check catches a write that fails after the file opened.
    if (!out) throw std::runtime_error("cannot write " + path.string());
    // A path is recorded only once its bytes are fully written.
    _written.push_back(relPath);
}

void Output::text(const std::string& relPath, const std::string& data) {
    // Text goes through bytes, so it appears in written() but in neither table.
    bytes(relPath, std::vector<std::uint8_t>(data.begin(), data.end()));
}

} // namespace assetgen
