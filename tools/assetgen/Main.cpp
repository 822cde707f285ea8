// assetgen [OUTPUT_ROOT] [--only GROUP[,GROUP...]] [--list] [--table FILE] [--readme FILE]
//
// Draws every image, map and compiled-in resource of the game into OUTPUT_ROOT (by default the
// source tree's assets/ folder). The output is deterministic: running it again gives the same bytes.
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Generators.h"

namespace {

// Parses the command line into an output root, an optional set of group names and optional table
// and README paths, then runs the selected generator groups in their fixed order against one
// shared assetgen::Output. Each group's function adds files to that Output, and the growth of
// written() across its call is printed as that group's file count. After all groups run, the
// Output's markdown and clip tables are written to the --table file and spliced into the README
// between its markers. Reaching --list prints the names and exits before anything is drawn; an
// unknown option prints usage and exits 2; a thrown exception exits 1.
struct Group {
    const char* name;
    std::function<void(assetgen::Output&)> run;
};

const std::vector<Group>& groups() {
    using namespace assetgen;
    // Built once on the first call; the vector's order is both the run order and the --list order.
    static const std::vector<Group> all = {
        {"engine", generateEngineImages},
        {"fonts", generateFonts},
        {"hud", generateHud},
        {"sky", generateSky},
        {"tiles", generateTiles},
        {"maps", generateMaps},
        {"props", generateProps},
        {"weapons", generateWeapons},
        {"effects", generateEffects},
        {"bubbles", generateBubbles},
        {"player", generatePlayer},
        {"ally", generateAlly},
        {"enemies", generateEnemies},
        {"civilians", generateCivilians},
        {"runners", generateRunners},
        {"chunks", generateChunks},
        {"screens", generateScreens},
        {"logos", generateLogos},
        {"newspapers", generateNewspapers},
        {"enginesounds", generateEngineSounds},
        {"sfx", generateSoundEffects},
        {"voices", generateVoices},
        {"music", generateMusic},
    };
    return all;
}

// Used as the output root unless a positional argument replaces it.
std::filesystem::path defaultRoot() { return ASSETGEN_DEFAULT_ROOT; }

// Rewrites the lines between a pair of table markers of the README ("<!-- NAME -->" and
// "<!-- end of NAME -->").
void replaceTable(const std::string& path, const std::string& marker, const std::string& table) {
    // A missing or unreadable README leaves text empty, so the marker search fails and the call
    // throws rather than creating the file.
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    in.close();
    // The begin marker includes its newline, so the kept prefix ends just after the marker's line;
    // the end marker stays in the kept tail, so the table lands directly before it and must end in
    // a newline for the marker to stay on its own line.
    const std::string begin = "<!-- " + marker + " -->\n", end = "<!-- end of " + marker + " -->";
    // Only the first occurrence of each marker counts; an end marker before the begin marker is
    // treated as missing.
    const auto a = text.find(begin), b = text.find(end);
    if (a == std::string::npos || b == std::string::npos || b < a)
        throw std::runtime_error("no table markers in " + path);
    // E.g. "x\n<!-- table -->\nold\n<!-- end of table -->\ny" keeps "x\n<!-- table -->\n", drops
    // "old\n", inserts the table, then keeps "<!-- end of table -->\ny".
    text = text.substr(0, a + begin.size()) + table + text.substr(b);
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = defaultRoot();
    std::set<std::string> only;
    std::string tableFile;
    std::string readmeFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            for (const Group& g : groups()) std::cout << g.name << "\n";
            return 0;
        }
        // Each value option consumes the next argument; as the last argument its i + 1 < argc test
        // fails and it falls through to the usage branch. Repeated --only flags accumulate, and
        // ",," inserts an empty name, which matches no group.
        if (arg == "--only" && i + 1 < argc) {
            std::stringstream ss(argv[++i]);
            std::string name;
            while (std::getline(ss, name, ',')) only.insert(name);
            continue;
        }
        if (arg == "--readme" && i + 1 < argc) {
            readmeFile = argv[++i];
            continue;
        }
        if (arg == "--table" && i + 1 < argc) {
            tableFile = argv[++i];
            continue;
        }
        if (arg.rfind("--", 0) == 0) {
            std::cerr << "usage: assetgen [OUTPUT_ROOT] [--only GROUP[,GROUP...]] [--list] [--table FILE] "
                         "[--readme FILE]\n";
            return 2;
        }
        // Any argument not starting with "--" is the root; if several are given, the last wins.
        root = arg;
    }
    if (!only.empty() && !readmeFile.empty()) {
        // The README's table lists every file; a partial run would drop the others' rows.
        std::cerr << "assetgen: --readme needs the whole set, not --only\n";
        return 2;
    }
    try {
        assetgen::Output out(root);
        for (const Group& g : groups()) {
            // An empty set selects every group.
            if (!only.empty() && !only.count(g.name)) continue;
            const std::size_t before = out.written().size();
            g.run(out);
            std::cout << g.name << ": " << (out.written().size() - before) << " files\n";
        }
        std::cout << "wrote " << out.written().size() << " files under " << root.string() << "\n";
        if (!tableFile.empty()) {
            // Both tables go to the one file, separated by a blank line.
            std::ofstream t(tableFile);
            t << out.markdownTable() << "\n" << out.clipTable();
        }
        if (!readmeFile.empty()) {
            // Each call rereads the file, so the second splice sees the result of the first.
            replaceTable(readmeFile, "table", out.markdownTable());
            replaceTable(readmeFile, "sounds", out.clipTable());
        }
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
