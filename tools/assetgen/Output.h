#pragma once
// Writes generated files under the output root and remembers what was written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// One row of the asset table: what a file holds.
struct AssetEntry {
    std::string path; // relative to the output root
    int frameW = 0;
    int frameH = 0;
    int frames = 0;
    int perRow = 0;
    int gap = 0;
    int width = 0;
    int height = 0;
    std::string shows;
};

// One row of the sound table: a clip the game plays.
struct ClipEntry {
    std::string name; // the bare name the game plays it by (the file name without extension)
    std::string path; // relative to the output root
    double minSeconds = 0;
    double maxSeconds = 0;
    bool loop = false;
    std::string what;
    std::string how;
};

class Output {
public:
    explicit Output(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& root() const { return _root; }
    // relPath is relative to the root, for example "images/Kolbo.png". A single picture.
    void png(const std::string& relPath, const Canvas& image, const std::string& shows = "");
    // A sheet of frames.
    void sheet(const std::string& relPath, const Sheet& sheet, const std::string& shows);
    // A grid with gaps between cells (the block fonts).
    void grid(const std::string& relPath, const Canvas& image, int cellW, int cellH, int cells, int perRow,
              int gap, const std::string& shows);
    // Any other file, listed in the table without frames.
    void file(const std::string& relPath, const std::vector<std::uint8_t>& data, const std::string& shows);
    // A sound clip, listed in the sound table.
    void clip(const ClipEntry& entry, const std::vector<std::uint8_t>& data);
    const std::vector<AssetEntry>& entries() const { return _entries; }
    const std::vector<ClipEntry>& clips() const { return _clips; }
    // The clips as the rows of a Markdown table.
    std::string clipTable() const;
    // The entries as the rows of a Markdown table.
    std::string markdownTable() const;
    void bytes(const std::string& relPath, const std::vector<std::uint8_t>& data);
    void text(const std::string& relPath, const std::string& data);
    const std::vector<std::string>& written() const { return _written; }

private:
    std::filesystem::path _root;
    std::vector<std::string> _written;
    std::vector<AssetEntry> _entries;
    std::vector<ClipEntry> _clips;
};

// PNG bytes of a canvas through the platform's encoder.
std::vector<std::uint8_t> encodePng(const Canvas& image);

} // namespace assetgen
