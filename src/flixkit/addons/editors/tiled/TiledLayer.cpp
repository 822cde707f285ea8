/*
 * Reads one TMX tile layer and decodes its cells on request. The constructor takes the header and
 * keeps the data element. get_csvData returns the CSV text unchanged. get_tileArray goes through
 * getByteArrayData and base64ToByteArray, then reads four bytes per cell. Each cell passes through
 * resolveTile, which also appends to tiles, and a TiledCellTally feeds checkTilesFound. Sizes are
 * bounded by byteLimit and by the map's claimCells budget before the cells are stored.
 */
#include "flixkit/addons/editors/tiled/TiledLayer.h"

#include <array>

#include "flixkit/FlxError.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/addons/editors/tiled/TiledXml.h"
#include "platform/PlatformError.h"
#include "platform/Std.h"
#include "platform/Trace.h"

namespace flixkit {

using namespace tiledxml;

const std::string TiledLayer::BASE64_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// The size is checked before any data is looked at, so an oversized layer is refused before its
// text is decoded.
TiledLayer::TiledLayer(const platform::XmlElement& source, TiledMap* parent) : map(parent) {
    properties = std::make_shared<TiledPropertySet>();
    name = attribute(source, "name");
    x = intAttribute(source, "x", 0);
    y = intAttribute(source, "y", 0);
    width = intAttribute(source, "width");
    height = intAttribute(source, "height");
    TiledMap::checkSize("Layer '" + name + "'", width, height);
    std::optional<std::string> shown = source.attribute("visible");
    // Only an explicit "0" hides the layer; a missing or any other value leaves it visible.
    visible = !(shown && *shown == "0");
    opacity = floatAttribute(source, "opacity", 1.0);
    for (const platform::XmlElement& props : elements(source, "properties")) properties->extend(props);
    _xmlData = source.firstElement("data");
    // A layer must have a data element: both getters dereference _xmlData without checking it.
    if (!_xmlData) throw FlxError("Error loading TiledLayer level data");
}

// Example: a 10 x 20 layer allows 200 cells × 4 bytes = 800 bytes. A width or height of 0 gives 0
// cells, so the map-wide MAX_CELLS × 4 applies instead.
std::size_t TiledLayer::byteLimit() const {
    // A layer written with its size gets exactly its cells' worth; one without a usable size the
    // largest map's.
    const std::int64_t cells = static_cast<std::int64_t>(width) * height;
    const std::int64_t limit = cells > 0 ? cells : TiledMap::MAX_CELLS;
    return static_cast<std::size_t>(limit) * 4;
}

std::shared_ptr<platform::ByteArray> TiledLayer::base64ToByteArray(const std::string& data,
                                                                   std::size_t maxBytes) {
    // Built once. Every byte not in the alphabet keeps the table's zero. '=' maps to 64, and 64 is
    // what suppresses an output byte below.
    static const std::array<std::uint8_t, 256> lookup = [] {
        std::array<std::uint8_t, 256> table{};
        for (std::size_t i = 0; i < BASE64_CHARS.size(); ++i)
            table[static_cast<unsigned char>(BASE64_CHARS[i])] = static_cast<std::uint8_t>(i);
        return table;
    }();
    std::vector<std::uint8_t> out;
    out.reserve(std::min(data.size() / 4 * 3, maxBytes));
    auto overflow = [&] {
        // Checked before each push, so the output never grows past maxBytes.
        if (out.size() >= maxBytes)
            throw FlxError("TiledLayer - data is larger than " + std::to_string(maxBytes) + " bytes");
    };
    std::size_t i = 0;
    const std::size_t n = data.size();
    // The loop runs only while a full group of four remains, and whitespace is skipped one
    // character at a time. Example: "QUJD" gives 16, 20, 9, 3, which yields 16×4+1=65, 4×16+2=66
    // and 1×64+3=67.
    while (i + 3 < n) {
        const char c = data[i];
        if (c == ' ' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        const std::uint32_t a0 = lookup[static_cast<unsigned char>(data[i])];
        const std::uint32_t a1 = lookup[static_cast<unsigned char>(data[i + 1])];
        const std::uint32_t a2 = lookup[static_cast<unsigned char>(data[i + 2])];
        const std::uint32_t a3 = lookup[static_cast<unsigned char>(data[i + 3])];
        // A padding value (64) in the second, third or fourth slot drops the byte that slot would
        // complete.
        if (a1 < 64) {
            overflow();
            out.push_back(static_cast<std::uint8_t>((a0 * 4 + (a1 / 16) % 4) % 256));
        }
        if (a2 < 64) {
            overflow();
            out.push_back(static_cast<std::uint8_t>(((a1 % 16) * 16 + (a2 / 4) % 16) % 256));
        }
        if (a3 < 64) {
            overflow();
            out.push_back(static_cast<std::uint8_t>(((a2 % 4) * 64 + a3) % 256));
        }
        i += 4;
    }
    auto bytes = std::make_shared<platform::ByteArray>(std::move(out));
    bytes->setPosition(0);
    return bytes;
}

std::shared_ptr<platform::ByteArray> TiledLayer::getByteArrayData() {
    const platform::XmlElement& data = *_xmlData;
    if (attribute(data, "encoding") != "base64") return nullptr;
    const std::string text = innerData(data);
    const bool compressed = hasAttribute(data, "compression");
    if (compressed && attribute(data, "compression") != "zlib")
        throw FlxError("TiledLayer - data compression type not supported!");
    // Compressed text may stand for more than its cells at most by the stream's own overhead; the
    // inflated size is what is capped.
    auto bytes = base64ToByteArray(text, compressed ? std::max(byteLimit(), text.size()) : byteLimit());
    bytes->setEndian(platform::ByteArray::Endian::Little);
    if (compressed) {
        try {
            bytes->uncompress(byteLimit());
        } catch (const platform::PlatformError& e) {
            // The platform's inflate error is rethrown as the library's own error type, with the
            // same message.
            throw FlxError(e.what());
        }
    }
    bytes->setEndian(platform::ByteArray::Endian::Little);
    bytes->setPosition(0);
    return bytes;
}

std::int32_t TiledLayer::resolveTile(std::int32_t GlobalTileId) {
    // Clearing the top three bits removes the flip flags. Example: raw 0x80000005 resolves to 5,
    // while the tile record keeps 0x80000005.
    const auto gid = static_cast<std::int32_t>(static_cast<std::uint32_t>(GlobalTileId) & 0x1FFFFFFFu);
    if (map) {
        for (const auto& entry : map->tilesets) {
            // Tile sets are tried in the map's name order, and the first owner wins.
            if (entry.second && entry.second->hasGid(gid)) {
                tiles.push_back(std::make_shared<TiledTile>(GlobalTileId));
                return gid;
            }
        }
    }
    // Every call appends exactly one entry, so tiles stays one-to-one with the cells resolved so
    // far.
    tiles.push_back(nullptr);
    return 0;
}

namespace {

// Counts the cells that name a tile (a gid other than 0) and those of them a tile set owns.
struct TiledCellTally {
    std::int64_t named = 0;
    std::int64_t owned = 0;
    std::uint32_t firstUnowned = 0;

    // A resolved value of 0 for a non-zero gid means no tile set owns it. The first such gid is
    // recorded when the unowned count reaches 1.
    void add(std::int32_t raw, std::int32_t resolved) {
        const std::uint32_t gid = static_cast<std::uint32_t>(raw) & 0x1FFFFFFFu;
        if (gid == 0) return;
        ++named;
        if (resolved != 0)
            ++owned;
        else if (named - owned == 1)
            firstUnowned = gid;
    }
};

} // namespace

void TiledLayer::checkTilesFound(std::int64_t named, std::int64_t owned, std::uint32_t firstUnowned) {
    // A layer that outlived its map resolves nothing by design.
    if (_warnedNoTiles || !map || named == 0 || owned > 0) return;
    // The warning is set before it is traced, so a later CSV or array decode of the same layer
    // stays quiet.
    _warnedNoTiles = true;
    platform::trace("TiledLayer: layer '" + name + "' names a tile in " + std::to_string(named) +
                    " cells, but no tile set of the map owns any of them (the first is gid " +
                    std::to_string(firstUnowned) + "); the layer holds no tile");
}

std::string TiledLayer::resolveCsvTiles(const std::string& csv) {
    std::string result;
    TiledCellTally tally;
    const std::string what = "layer '" + name + "' cell";
    // Empty pieces from trailing commas are dropped. Every input line still yields a line feed.
    // Example: "1,2,\n3" becomes "r1,r2,\nr3,\n".
    for (const std::string& line : platform::Std::split(csv, "\n")) {
        for (const std::string& piece : platform::Std::split(line, ",")) {
            if (piece.empty()) continue;
            const std::int32_t raw = parseGid(piece, what);
            const std::int32_t resolved = resolveTile(raw);
            tally.add(raw, resolved);
            result += std::to_string(resolved);
            result += ',';
        }
        result += '\n';
    }
    checkTilesFound(tally.named, tally.owned, tally.firstUnowned);
    return result;
}

const std::string& TiledLayer::get_csvData() {
    // The CSV text is cached after the first call; a wrong encoding throws on each call, because
    // nothing is cached then.
    if (csvData) return *csvData;
    if (attribute(*_xmlData, "encoding") != "csv")
        throw FlxError("Must use CSV encoding in order to get CSV data.");
    csvData = innerData(*_xmlData);
    return *csvData;
}

const std::vector<std::int32_t>& TiledLayer::get_tileArray() {
    if (tileArray) return *tileArray;
    std::shared_ptr<platform::ByteArray> bytes = getByteArrayData();
    if (!bytes)
        throw FlxError(
            "Must use Base64 encoding (with or without zlip compression) in order to get 1D Array.");
    const auto data = bytes->bytes();
    // Cells are counted against the map's budget before any vector is sized for them.
    if (map) map->claimCells(static_cast<std::int64_t>(data.size() / 4), name);
    tileArray.emplace();
    tileArray->reserve(data.size() / 4);
    // tiles is grown from its current size because earlier resolveCsvTiles calls may already have
    // filled it.
    tiles.reserve(tiles.size() + data.size() / 4);
    TiledCellTally tally;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        // A trailing 1 to 3 bytes throws instead of being read past the end.
        if (data.size() - i < 4) throw FlxError("End of file was encountered");
        // Little-endian order: bytes 05 00 00 80 make 0x80000005.
        const std::uint32_t raw =
            static_cast<std::uint32_t>(data[i]) | (static_cast<std::uint32_t>(data[i + 1]) << 8) |
            (static_cast<std::uint32_t>(data[i + 2]) << 16) | (static_cast<std::uint32_t>(data[i + 3]) << 24);
        const std::int32_t resolved = resolveTile(static_cast<std::int32_t>(raw));
        tally.add(static_cast<std::int32_t>(raw), resolved);
        tileArray->push_back(resolved);
    }
    checkTilesFound(tally.named, tally.owned, tally.firstUnowned);
    return *tileArray;
}

} // namespace flixkit
