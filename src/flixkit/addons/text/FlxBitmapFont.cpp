/*
 * Builds a bitmap-font sprite in three stages. The constructor registers the font image and
 * derives the cell region; updateCharFrameIDs() walks the grid and gives each character of
 * _charsInFont a tile id; buildBitmapFontText() lays the filtered text out as _points triples,
 * which draw() turns into quads. Every text change passes through updateTextString(), which
 * filters the text and rebuilds the points, so layout settings take effect only on that rebuild.
 * destroy() releases the font graphics' use count and clears the tables.
 */
#include "flixkit/addons/text/FlxBitmapFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "flixkit/util/loaders/TextureRegion.h"
#include "platform/Std.h"

namespace flixkit {

using platform::Std::toInt;

namespace {
std::string range(char first, char last) {
    std::string s;
    // Both ends are included: range(' ', '~') yields the 95 printable ASCII characters.
    for (int c = first; c <= last; ++c) s += static_cast<char>(c);
    return s;
}
} // namespace

const std::string FlxBitmapFont::ALIGN_LEFT = "left";
const std::string FlxBitmapFont::ALIGN_RIGHT = "right";
const std::string FlxBitmapFont::ALIGN_CENTER = "center";
const std::string FlxBitmapFont::TEXT_SET1 = range(' ', '~');
const std::string FlxBitmapFont::TEXT_SET2 = range(' ', 'Z');
const std::string FlxBitmapFont::TEXT_SET3 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
const std::string FlxBitmapFont::TEXT_SET4 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
const std::string FlxBitmapFont::TEXT_SET5 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/() '!?-*:0123456789";
const std::string FlxBitmapFont::TEXT_SET6 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?:;0123456789\"(),-.' ";
const std::string FlxBitmapFont::TEXT_SET7 = "AGMSY+:4BHNTZ!;5CIOU.?06DJPV,(17EKQW\")28FLRX-'39";
const std::string FlxBitmapFont::TEXT_SET8 = "0123456789 .ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string FlxBitmapFont::TEXT_SET9 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ()-0123456789.:,'\"?!";
const std::string FlxBitmapFont::TEXT_SET10 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string FlxBitmapFont::TEXT_SET11 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,\"-+!?()':;0123456789";

FlxBitmapFont::FlxBitmapFont(const GraphicSource& Font, std::int32_t Width, std::int32_t Height,
                             const std::string& Chars, std::int32_t CharsPerRow, std::int32_t XSpacing,
                             std::int32_t YSpacing, std::int32_t XOffset, std::int32_t YOffset)
    : FlxSprite(0, 0) {
    _characterPerRow = CharsPerRow;
    _charsInFont = Chars;
    // Without FlxG::bitmap no graphics are registered and _fontSet stays null, which the later
    // methods check before using it.
    if (FlxG::bitmap) setFontGraphics(FlxG::bitmap->addWithSpaces(Font, 0, 0, 1, 1, false, ""));
    characterHeight = Height;
    characterWidth = Width;
    const Ref<TextureRegion> textureRegion = Font.textureRegion();
    // A texture region supplies its own cell layout and is cloned so this font's copy can change
    // on its own; otherwise the layout comes from the arguments.
    if (textureRegion && textureRegion->region) {
        _fontRegion = textureRegion->region->clone();
    } else {
        _fontRegion = std::make_shared<Region>(XOffset, YOffset, Width, Height, XSpacing, YSpacing);
        if (_fontSet && _fontSet->bitmap) {
            // The region then spans from the offset to the image's right and bottom edges.
            _fontRegion->width = _fontSet->bitmap->width() - XOffset;
            _fontRegion->height = _fontSet->bitmap->height() - YOffset;
        }
    }
    // Done only when the image exists; updateFrameData() builds the character table only after the
    // sprite has cached graphics with a bitmap.
    if (_fontSet && _fontSet->bitmap) set_pixels(_fontSet->bitmap);
}

void FlxBitmapFont::setFontGraphics(const Ref<CachedGraphics>& Value) {
    const Ref<CachedGraphics> old = _fontSet;
    // The use count moves only on a real change: setting the same graphics twice leaves it alone,
    // and passing null just releases the old one, as destroy() does.
    if (Value && Value != old) Value->set_useCount(Value->useCount + 1);
    if (old && old != Value) old->set_useCount(old->useCount - 1);
    _fontSet = Value;
}

void FlxBitmapFont::updateFrameData() {
    // An empty character string leaves the tables as they are; otherwise each frame-data update
    // rebuilds them and lays out the current text again.
    if (cachedGraphics && cachedGraphics->bitmap && !_charsInFont.empty()) updateCharFrameIDs();
}

void FlxBitmapFont::updateCharFrameIDs() {
    _grabData.clear();
    _charFrameIDs.clear();
    // The tables are cleared before these early returns, so a font with no region or tile sheet
    // supports no character at all.
    if (!_fontRegion || !_fontSet) return;
    const Ref<TileSheetData> sheet = _fontSet->get_tilesheet();
    if (!sheet || !sheet->tileSheet) return;
    const Region& r = *_fontRegion;
    std::int32_t currentX = r.startX, currentY = r.startY, column = 0;
    const std::int32_t perRow = _characterPerRow;
    for (const char ch : _charsInFont) {
        const auto code = static_cast<unsigned char>(ch);
        // Both tables are indexed by byte value and grown to the highest code seen. Codes the font
        // lacks stay empty in _grabData and -1 in _charFrameIDs; a character repeated in the
        // string takes its later cell.
        if (_grabData.size() <= code) {
            _grabData.resize(code + 1u);
            _charFrameIDs.resize(code + 1u, -1);
        }
        const platform::Rectangle cell(currentX, currentY, r.tileWidth, r.tileHeight);
        _grabData[code] = cell;
        _charFrameIDs[code] = sheet->tileSheet->addTileRectID(cell);
        ++column;
        // After _characterPerRow cells the walk returns to startX and moves down one cell plus
        // spacingY. With 2 per row, tileWidth 8, spacingX 1 and start (0, 0), cells fall at (0,
        // 0), (9, 0), then (0, tileHeight + spacingY).
        if (column == perRow) {
            column = 0;
            currentX = r.startX;
            currentY += r.tileHeight + r.spacingY;
        } else {
            currentX += r.tileWidth + r.spacingX;
        }
    }
    // Lays out the current text again so it uses the new tile ids and drops characters the font no
    // longer has.
    updateTextString(_text);
}

bool FlxBitmapFont::hasCell(unsigned char code) const {
    return code < _grabData.size() && _grabData[code].has_value();
}

std::string FlxBitmapFont::set_text(const std::string& Content) {
    std::string value = Content;
    if (autoUpperCase)
        for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The comparison follows upper-casing, so setting "abc" while "ABC" is shown causes no
    // rebuild.
    if (value != _text) updateTextString(value);
    return _text;
}

void FlxBitmapFont::updateTextString(const std::string& NewText) {
    _text = NewText;
    // The raw text is stored first because removeUnsupportedCharacters() reads _text; newlines
    // survive only when multiLine is set.
    _text = removeUnsupportedCharacters(multiLine);
    buildBitmapFontText();
}

void FlxBitmapFont::setFixedWidth(std::int32_t Width, const std::string& FixedAlign) {
    _fixedWidth = Width;
    align = FixedAlign;
}

void FlxBitmapFont::setText(const std::string& Text, bool Multiline, std::int32_t CharacterSpacing,
                            std::int32_t LineSpacing, const std::string& LineAlignment, bool AllowLowerCase) {
    customSpacingX = CharacterSpacing;
    customSpacingY = LineSpacing;
    align = LineAlignment;
    autoUpperCase = !AllowLowerCase;
    multiLine = Multiline;
    if (!Text.empty()) set_text(Text);
}

std::string FlxBitmapFont::removeUnsupportedCharacters(bool KeepNewlines) const {
    std::string out;
    out.reserve(_text.size());
    for (const char ch : _text) {
        const auto code = static_cast<unsigned char>(ch);
        // Spaces are kept even when the font has no cell for them, since pasteLine() only advances
        // over them.
        if (hasCell(code) || code == ' ' || (KeepNewlines && code == '\n')) out += ch;
    }
    return out;
}

std::int32_t FlxBitmapFont::getLongestLine() const {
    std::size_t longest = 0, current = 0;
    for (const char ch : _text) {
        if (ch == '\n') {
            longest = std::max(longest, current);
            current = 0;
        } else {
            ++current;
        }
    }
    // The last line has no trailing newline, so it is compared after the loop. Lengths are counted
    // in bytes of the filtered text.
    return static_cast<std::int32_t>(std::max(longest, current));
}

std::int32_t FlxBitmapFont::lineStart(std::size_t length) const {
    // Each character advances one cell width plus customSpacingX. With _textWidth 100, tileWidth
    // 8, spacing 2 and length 5, right gives 100 - 50 = 50, and center gives floor(50 - 25) +
    // floor(1) = 26.
    const double w = (_fontRegion ? _fontRegion->tileWidth : 0) + customSpacingX;
    const double len = static_cast<double>(length);
    if (align == ALIGN_RIGHT) return toInt(_textWidth - len * w);
    if (align == ALIGN_CENTER)
        return toInt(std::floor(_textWidth * 0.5 - len * w * 0.5)) + toInt(std::floor(customSpacingX * 0.5));
    return 0;
}

void FlxBitmapFont::buildBitmapFontText() {
    _points.clear();
    if (!_fontRegion || !origin) return;
    const std::int32_t w = _fontRegion->tileWidth + customSpacingX;
    if (!multiLine) {
        _textHeight = _fontRegion->tileHeight;
        // A fixed width of 1 or more replaces the measured width; pasteLine() stops placing
        // characters past it.
        _textWidth = _fixedWidth >= 1 ? _fixedWidth : static_cast<std::int32_t>(_text.size()) * w;
        const std::int32_t startX = lineStart(_text.size());
        // Points are stored relative to origin, so origin is set to the text's centre before
        // pasteLine() runs.
        origin->set(_textWidth * 0.5, _textHeight * 0.5);
        pasteLine(_text, startX, 0, customSpacingX);
    } else {
        // Starts with one empty line, so text without a newline (or empty text) still yields one
        // line; a trailing newline adds an empty last line.
        std::vector<std::string> lines(1);
        for (const char ch : _text) {
            if (ch == '\n')
                lines.emplace_back();
            else
                lines.back() += ch;
        }
        const auto count = static_cast<std::int32_t>(lines.size());
        // Line spacing sits only between lines: 3 lines of height 10 with spacing 2 give 3 × 12 −
        // 2 = 34.
        _textHeight = count * (_fontRegion->tileHeight + customSpacingY) - customSpacingY;
        _textWidth = _fixedWidth >= 1 ? _fixedWidth : getLongestLine() * w;
        std::int32_t y = 0;
        for (const std::string& line : lines) {
            // Clamped at 0 so a line wider than a fixed width starts at the left edge rather than
            // at a negative x.
            const std::int32_t startX = std::max(0, lineStart(line.size()));
            origin->set(_textWidth * 0.5, _textHeight * 0.5);
            pasteLine(line, startX, y, customSpacingX);
            y += _fontRegion->tileHeight + customSpacingY;
        }
    }
    // The frame and hitbox take the text size; the half sizes are the centre that draw() uses for
    // rotation.
    frameWidth = _textWidth;
    set_width(_textWidth);
    frameHeight = _textHeight;
    set_height(_textHeight);
    _halfWidth = get_width() * 0.5;
    _halfHeight = get_height() * 0.5;
    frames = 1;
    centerOffsets();
}

void FlxBitmapFont::pasteLine(const std::string& Line, std::int32_t X, std::int32_t Y, std::int32_t CustomSpacingX) {
    if (!_fontRegion || !origin) return;
    double x = X;
    for (const char ch : Line) {
        const auto code = static_cast<unsigned char>(ch);
        if (ch == ' ') {
            // A space always advances one cell, whether or not the font has a cell for it.
            x += _fontRegion->tileWidth + CustomSpacingX;
        } else if (hasCell(code)) {
            _points.push_back(_charFrameIDs[code]);
            _points.push_back(x - origin->x);
            _points.push_back(Y - origin->y);
            x += _fontRegion->tileWidth + CustomSpacingX;
            // Placement stops once the advance passes _textWidth; the character placed on that
            // step is kept.
            if (std::floor(x) > _textWidth) break;
        }
    }
}

std::shared_ptr<platform::BitmapData> FlxBitmapFont::getCharacterAsBitmapData(const std::string& Char) {
    const std::int32_t w = _fontRegion ? _fontRegion->tileWidth : 0;
    const std::int32_t h = _fontRegion ? _fontRegion->tileHeight : 0;
    // At least 1 × 1 and fully transparent, so a missing region or an unknown character still
    // returns a blank cell, never null.
    auto cell = std::make_shared<platform::BitmapData>(std::max(w, 1), std::max(h, 1), true, 0x00000000u);
    if (Char.empty() || !_fontSet || !_fontSet->bitmap) return cell;
    // Only the first byte of Char is used.
    const auto code = static_cast<unsigned char>(Char[0]);
    if (hasCell(code)) cell->copyPixels(_fontSet->bitmap, *_grabData[code], platform::Point(0, 0), nullptr, nullptr, true);
    return cell;
}

Ref<FlxSprite> FlxBitmapFont::getCharacter(const std::string& Char) {
    auto sprite = std::make_shared<FlxSprite>();
    // Spaces skip the font look-up and get a transparent cell of the cell size.
    const bool blank = Char.empty() || Char[0] == ' ';
    std::shared_ptr<platform::BitmapData> cell;
    if (blank) {
        const std::int32_t w = _fontRegion ? std::max(_fontRegion->tileWidth, 1) : 1;
        const std::int32_t h = _fontRegion ? std::max(_fontRegion->tileHeight, 1) : 1;
        cell = std::make_shared<platform::BitmapData>(w, h, true, 0x00000000u);
    } else {
        cell = getCharacterAsBitmapData(Char);
    }
    sprite->set_pixels(cell);
    return sprite;
}

bool FlxBitmapFont::isSimpleRender() const {
    // Any rotation, or a scale other than 1 on either axis, switches draw() to the full transform.
    return angle == 0 && (!scale || (scale->x == 1 && scale->y == 1));
}

void FlxBitmapFont::draw() {
    if (!_fontSet || !_point || !scrollFactor || !offset || !origin || !scale) return;
    // _points holds triples, so n is the number of placed characters.
    const std::size_t n = _points.size() / 3;
    if (n == 0) return;
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t c = 0; c < cameras->size(); ++c) {
        const Ref<FlxCamera> camera = (*cameras)[c];
        if (!camera || !camera->visible || !camera->exists || !camera->scroll || !isOnScreen(camera)) continue;
        const Ref<DrawStackItem> item = camera->getDrawStackItem(_fontSet, isColored, _blendInt, antialiasing);
        if (!item) continue;
        // Screen position of the text's origin: world position minus scroll scaled by
        // scrollFactor, less offset, plus origin, since each point is stored relative to origin.
        _point->x = x - camera->scroll->x * scrollFactor->x - offset->x + origin->x;
        _point->y = y - camera->scroll->y * scrollFactor->y - offset->y + origin->y;
        double a = 1, b = 0, cc = 0, d = 1, sy = 0, x1 = 0, y1 = 0;
        if (!isSimpleRender()) {
            // Sine and cosine are recomputed only when the angle has been flagged as changed.
            if (_angleChanged) {
                const double radians = angle * std::numbers::pi / 180;
                _sinAngle = std::sin(radians);
                _cosAngle = std::cos(radians);
                _angleChanged = false;
            }
            // In the simple case x1 and y1 stay 0 and the matrix stays the identity, so each quad
            // sits at its point's offset from _point.
            x1 = origin->x - _halfWidth;
            y1 = origin->y - _halfHeight;
            a = _cosAngle * scale->x;
            b = _sinAngle * scale->x;
            sy = _sinAngle * scale->y;
            d = _cosAngle * scale->y;
            cc = -sy;
        }
        // Each quad takes FLOATS_PER_QUAD values, or FLOATS_PER_COLORED_QUAD with tint; alpha
        // always goes in the last slot.
        const std::int32_t count = isColored ? DrawStackItem::FLOATS_PER_COLORED_QUAD : DrawStackItem::FLOATS_PER_QUAD;
        std::size_t at = static_cast<std::size_t>(item->position);
        // Room for all n quads is ensured before writing through the raw pointer.
        item->ensureSize(at + n * static_cast<std::size_t>(count));
        double* q = item->drawData.data() + at;
        for (std::size_t i = 0; i < n; ++i) {
            const double id = _points[i * 3], px = _points[i * 3 + 1], py = _points[i * 3 + 2];
            q[0] = _point->x + (px - x1) * a - (py - y1) * sy;
            q[1] = _point->y + (py - y1) * d + (px - x1) * b;
            q[2] = id;
            q[3] = a;
            q[4] = b;
            q[5] = cc;
            q[6] = d;
            if (isColored) {
                q[7] = _red;
                q[8] = _green;
                q[9] = _blue;
            }
            q[count - 1] = alpha;
            q += count;
        }
        // The item's position moves past the new quads, so the next sprite drawn into this item
        // appends after them.
        item->position = static_cast<std::int32_t>(at + n * static_cast<std::size_t>(count));
    }
}

void FlxBitmapFont::destroy() {
    // Releases this font's use count on the graphics before the tables are cleared;
    // FlxSprite::destroy() runs last.
    setFontGraphics(nullptr);
    _grabData.clear();
    _fontRegion = nullptr;
    _points.clear();
    _charFrameIDs.clear();
    FlxSprite::destroy();
}

} // namespace flixkit
