/*
 * Draws text into the sprite's bitmap. A platform text field holds the text and layout, and
 * _defaultFormat holds the base style. The setters update these and mark the sprite dirty.
 * calcFrame redraws from scratch: regenGraphics sizes and clears the bitmap. If a border style is
 * set, the field is then drawn in border colours at offsets carried by _matrix. After that the
 * text is drawn in its own colours, and the result is copied into framePixels with any alpha
 * transform. Format ranges in _formats, sorted by start, are laid over the working format on each
 * pass.
 */
#include "flixkit/text/FlxText.h"

#include <algorithm>
#include <cmath>

#include "flixkit/FlxG.h"
#include "flixkit/system/FlxAssets.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "platform/text/TextFieldAutoSize.h"

namespace flixkit {

using platform::Std::toInt;

FlxText::FlxText(double X, double Y, double FieldWidth, const std::string& Text, std::int32_t Size,
                 bool EmbeddedFont)
    : FlxSprite(X, Y) {
    // The field and default format must exist before set_fieldWidth and the setters below, which
    // do nothing without them.
    _textField = std::make_shared<platform::TextField>();
    _textField->selectable = false;
    _textField->multiline = true;
    _textField->set_wordWrap(true);
    _defaultFormat = std::make_shared<platform::TextFormat>(FlxAssets::FONT_DEFAULT, static_cast<double>(Size),
                                                            0xFFFFFFu);
    _formatAdjusted = std::make_shared<platform::TextFormat>();
    _textField->set_defaultTextFormat(*_defaultFormat);
    _textField->set_text(Text);
    set_fieldWidth(FieldWidth);
    _textField->embedFonts = EmbeddedFont;
    _textField->set_height(Text.empty() ? 1 : 10);
    allowCollisions = NONE;
    moves = false;
    // Each text gets its own bitmap key; with no bitmap front end, "text" is used instead.
    const std::string key = FlxG::bitmap ? FlxG::bitmap->getUniqueKey("text") : std::string("text");
    // A placeholder one pixel high; a non-positive FieldWidth gives width 1, and calcFrame regrows
    // it for non-empty text.
    makeGraphic(FieldWidth <= 0 ? 1 : toInt(FieldWidth), 1, 0x00000000u, false, key);
    if (!Text.empty()) calcFrame();
    shadowOffset = FlxPoint::get(1, 1);
}

// ---- formats and filters --------------------------------------------------------------------------

void FlxText::addFormat(const Ref<FlxTextFormat>& Format, std::int32_t Start, std::int32_t End) {
    if (!Format) return;
    // A negative Start or End keeps the format's own bound.
    if (Start > -1) Format->start = Start;
    if (End > -1) Format->end = End;
    _formats.push_back(Format);
    // stable_sort keeps insertion order among equal starts, so a later range with the same start
    // is applied after an earlier one and wins where they overlap.
    std::stable_sort(_formats.begin(), _formats.end(),
                     [](const Ref<FlxTextFormat>& a, const Ref<FlxTextFormat>& b) { return a->start < b->start; });
    dirty = true;
}

void FlxText::removeFormat(const Ref<FlxTextFormat>& Format) {
    const auto it = std::find(_formats.begin(), _formats.end(), Format);
    if (it != _formats.end()) {
        *it = _formats.back();
        _formats.pop_back();
    }
    dirty = true;
}

void FlxText::clearFormats() {
    // Unlike removeFormat, this also destroys each range.
    for (const auto& format : _formats)
        if (format) format->destroy();
    _formats.clear();
    // Reapplying the default over the whole text wipes range styles already set on the field.
    if (_defaultFormat) updateFormat(*_defaultFormat);
    dirty = true;
}

void FlxText::addFilter(const std::shared_ptr<BitmapFilter>& Filter, std::int32_t WidthInc,
                        std::int32_t HeightInc) {
    _filters.push_back(Filter);
    // The increments replace earlier ones rather than adding up. They widen the bitmap in
    // regenGraphics and shift the text by half of each in calcFrame.
    _widthInc = WidthInc;
    _heightInc = HeightInc;
    dirty = true;
}

void FlxText::removeFilter(const std::shared_ptr<BitmapFilter>& Filter) {
    const auto it = std::find(_filters.begin(), _filters.end(), Filter);
    if (it == _filters.end()) return;
    _filters.erase(it);
    dirty = true;
}

void FlxText::clearFilters() {
    // Marks dirty only when there were filters to drop.
    if (!_filters.empty()) dirty = true;
    _filters.clear();
}

// ---- style ------------------------------------------------------------------------------------------

FlxText* FlxText::setFormat(const std::optional<std::string>& Font, double Size, std::uint32_t Color,
                            const std::optional<std::string>& Alignment, std::int32_t BorderStyle,
                            std::uint32_t BorderColor, bool Embedded) {
    if (!_textField || !_defaultFormat) return this;
    // Embedded: no name gives the default font, a name gives that asset's font name, and an
    // unknown asset keeps the current font. Not embedded: the name is used as given, and no name
    // keeps the current font.
    if (Embedded) {
        if (!Font) {
            _defaultFormat->font = FlxAssets::FONT_DEFAULT;
        } else if (const auto font = platform::Assets::getFont(*Font)) {
            _defaultFormat->font = font->fontName();
        }
    } else if (Font) {
        _defaultFormat->font = *Font;
    }
    _textField->embedFonts = Embedded;
    _defaultFormat->size = static_cast<double>(toInt(Size));
    // The text field takes no alpha, so the top byte goes: 0xFF336699 becomes 0x336699.
    _defaultFormat->color = Color & 0xFFFFFFu;
    _defaultFormat->align = convertTextAlignmentFromString(Alignment);
    _textField->set_defaultTextFormat(*_defaultFormat);
    set_borderStyle(BorderStyle);
    set_borderColor(BorderColor);
    updateFormat(*_defaultFormat);
    dirty = true;
    return this;
}

void FlxText::setBorderStyle(std::int32_t Style, std::uint32_t Color, double Size, double Quality) {
    set_borderStyle(Style);
    set_borderColor(Color);
    set_borderSize(Size);
    set_borderQuality(Quality);
}

std::string FlxText::convertTextAlignmentFromString(const std::optional<std::string>& Alignment) {
    // Compared exactly, so "Center" or no value gives "left".
    if (Alignment && (*Alignment == "right" || *Alignment == "center" || *Alignment == "justify"))
        return *Alignment;
    return "left";
}

void FlxText::updateFormat(const platform::TextFormat& Format) {
    if (!_textField) return;
    // Styles only the characters present now, from 0 up to the text's length.
    _textField->setTextFormat(Format, 0, static_cast<int>(_textField->get_text().size()));
}

std::shared_ptr<platform::TextFormat> FlxText::dtfCopy() const {
    if (!_textField) return std::make_shared<platform::TextFormat>();
    const platform::TextFormat d = _textField->get_defaultTextFormat();
    // A separate object built from the field's default format, so editing it leaves the field
    // alone.
    return std::make_shared<platform::TextFormat>(d.font, d.size, d.color, d.bold, d.italic, d.underline, d.url,
                                                  d.target, d.align);
}

void FlxText::refresh() {
    if (_textField && _defaultFormat) {
        // Pushes the style both as the field's default and onto the current text.
        _textField->set_defaultTextFormat(*_defaultFormat);
        updateFormat(*_defaultFormat);
    }
    dirty = true;
}

// ---- properties -------------------------------------------------------------------------------------

double FlxText::set_fieldWidth(double Width) {
    if (!_textField) return Width;
    // A non-positive width turns on auto-size without wrapping and leaves the field's width as it
    // was; a positive width leaves auto-size and wrap untouched.
    if (Width <= 0) {
        set_wordWrap(false);
        set_autoSize(true);
    } else {
        _textField->set_width(Width);
    }
    dirty = true;
    return Width;
}

double FlxText::get_fieldWidth() const {
    return _textField ? _textField->get_width() : 0;
}

bool FlxText::set_autoSize(bool AutoSize) {
    if (!_textField) return AutoSize;
    _textField->set_autoSize(AutoSize ? platform::TextFieldAutoSize::LEFT : platform::TextFieldAutoSize::NONE);
    dirty = true;
    return AutoSize;
}

bool FlxText::get_autoSize() const {
    return _textField && _textField->get_autoSize() != platform::TextFieldAutoSize::NONE;
}

const std::string& FlxText::get_text() const {
    // A static empty string, so a reference can still be returned after destroy.
    static const std::string none;
    return _textField ? _textField->get_text() : none;
}

const std::string& FlxText::set_text(const std::string& Text) {
    // After destroy the argument itself is returned.
    if (!_textField) return Text;
    const bool changed = _textField->get_text() != Text;
    _textField->set_text(Text);
    // Setting the same text again does not force a redraw.
    if (changed) dirty = true;
    return _textField->get_text();
}

double FlxText::get_size() const {
    return _defaultFormat && _defaultFormat->size ? *_defaultFormat->size : 0;
}

double FlxText::set_size(double Size) {
    if (_defaultFormat) _defaultFormat->size = static_cast<double>(toInt(Size));
    refresh();
    return Size;
}

std::string FlxText::get_font() const {
    return _defaultFormat && _defaultFormat->font ? *_defaultFormat->font : std::string();
}

std::string FlxText::set_font(const std::string& Font) {
    if (!_textField || !_defaultFormat) return Font;
    // Always switches to embedded fonts, even when the asset is not found and the font stays as it
    // was.
    _textField->embedFonts = true;
    if (const auto font = platform::Assets::getFont(Font)) _defaultFormat->font = font->fontName();
    refresh();
    return Font;
}

bool FlxText::get_embedded() const {
    return _textField && _textField->embedFonts;
}

std::string FlxText::get_systemFont() const {
    return get_font();
}

std::string FlxText::set_systemFont(const std::string& Font) {
    if (!_textField || !_defaultFormat) return Font;
    _textField->embedFonts = false;
    _defaultFormat->font = Font;
    refresh();
    return Font;
}

bool FlxText::get_bold() const {
    return _defaultFormat && _defaultFormat->bold.value_or(false);
}

bool FlxText::set_bold(bool Value) {
    // A missing bold counts as false, and an unchanged value skips the refresh.
    if (!_defaultFormat || _defaultFormat->bold.value_or(false) == Value) return Value;
    _defaultFormat->bold = Value;
    refresh();
    return Value;
}

bool FlxText::get_italic() const {
    return _defaultFormat && _defaultFormat->italic.value_or(false);
}

bool FlxText::set_italic(bool Value) {
    if (!_defaultFormat || _defaultFormat->italic.value_or(false) == Value) return Value;
    _defaultFormat->italic = Value;
    refresh();
    return Value;
}

bool FlxText::get_wordWrap() const {
    return _textField && _textField->get_wordWrap();
}

bool FlxText::set_wordWrap(bool Value) {
    if (_textField && _textField->get_wordWrap() != Value) {
        _textField->set_wordWrap(Value);
        dirty = true;
    }
    return Value;
}

std::string FlxText::get_alignment() const {
    return _defaultFormat && _defaultFormat->align ? *_defaultFormat->align : std::string("left");
}

std::string FlxText::set_alignment(const std::optional<std::string>& Alignment) {
    const std::string align = convertTextAlignmentFromString(Alignment);
    if (_defaultFormat) _defaultFormat->align = align;
    refresh();
    return align;
}

std::int32_t FlxText::set_borderStyle(std::int32_t Style) {
    if (Style != borderStyle) {
        borderStyle = Style;
        dirty = true;
    }
    return borderStyle;
}

std::uint32_t FlxText::set_borderColor(std::uint32_t Color) {
    Color &= 0xFFFFFFu;
    // The colour is stored either way, but a change forces a redraw only while a border is drawn.
    if (borderColor != Color && borderStyle != BORDER_NONE) dirty = true;
    borderColor = Color;
    return Color;
}

double FlxText::set_borderSize(double Value) {
    if (Value != borderSize && borderStyle != BORDER_NONE) dirty = true;
    borderSize = Value;
    return Value;
}

double FlxText::set_borderQuality(double Value) {
    Value = std::clamp(Value, 0.0, 1.0);
    // std::clamp passes NaN through unchanged, so this catches it afterwards.
    if (std::isnan(Value)) Value = 0;
    if (Value != borderQuality && borderStyle != BORDER_NONE) dirty = true;
    borderQuality = Value;
    return Value;
}

std::uint32_t FlxText::set_color(std::uint32_t Color) {
    Color &= 0xFFFFFFu;
    // Also sets the sprite's color field, but only when the default format's colour actually
    // changes.
    if (!_defaultFormat || _defaultFormat->color == Color) return Color;
    _defaultFormat->color = Color;
    color = Color;
    refresh();
    return Color;
}

// ---- rendering --------------------------------------------------------------------------------------

void FlxText::regenGraphics() {
    if (!_textField) return;
    const auto bitmap = get_pixels();
    const std::int32_t oldWidth = bitmap ? bitmap->width() : 0;
    const std::int32_t oldHeight = bitmap ? bitmap->height() : 0;
    const double newWidth = _textField->get_width() + _widthInc;
    // Four pixels over the text height: text 14 high, no increment, gives 18. A zero text height
    // keeps the old height.
    double newHeight = _textField->get_textHeight() + _heightInc + 4;
    if (_textField->get_textHeight() == 0) newHeight = oldHeight;

    if (bitmap && newWidth == oldWidth && newHeight == oldHeight) {
        // Same size: the bitmap is just cleared and reused.
        bitmap->fillRect(_flashRect, 0x00000000u);
        return;
    }
    const std::string key = cachedGraphics ? cachedGraphics->key : std::string();
    // The old bitmap leaves the cache before a new one is made under the same key, so the text
    // keeps a single entry.
    if (FlxG::bitmap && !key.empty()) FlxG::bitmap->remove(key);
    makeGraphic(toInt(newWidth), toInt(newHeight), 0x00000000u, false, key);
    // Example: a bitmap 18 high makes the field 21.6 high.
    _textField->set_height(get_height() * 1.2);
    _flashRect = platform::Rectangle(0, 0, newWidth, newHeight);
}

void FlxText::drawField() {
    if (const auto bitmap = get_pixels())
        bitmap->draw(_textField, &_matrix, nullptr, platform::BlendMode::NORMAL, nullptr, true);
}

void FlxText::borderPasses() {
    // Passes are borderSize × borderQuality through toInt, at least one. Size 2 at quality 1 gives
    // 2 passes of 1; at quality 0 it gives 1 pass of 2.
    const std::int32_t iterations = std::max(1, toInt(borderSize * borderQuality));
    const double delta = borderSize / iterations;
    switch (borderStyle) {
    case BORDER_SHADOW:
        // Each pass steps delta down and right, for borderSize in total. Taking off shadowOffset ×
        // borderSize then brings the matrix back to the start with the default offset of 1,1.
        for (std::int32_t k = 1; k <= iterations; ++k) {
            _matrix.translate(delta, delta);
            drawField();
        }
        if (shadowOffset) _matrix.translate(-shadowOffset->x * borderSize, -shadowOffset->y * borderSize);
        break;
    case BORDER_OUTLINE:
        for (std::int32_t k = 1; k <= iterations; ++k) {
            const double c = k * delta;
            // From the start these steps visit the eight neighbours at distance c, ending at (−c,
            // 0). The move after the loop returns to the start.
            const double moves[8][2] = {{-c, -c}, {c, 0}, {c, 0}, {0, c}, {0, c}, {-c, 0}, {-c, 0}, {0, -c}};
            for (const auto& m : moves) {
                _matrix.translate(m[0], m[1]);
                drawField();
            }
            _matrix.translate(c, 0);
        }
        break;
    case BORDER_OUTLINE_FAST:
        for (std::int32_t k = 1; k <= iterations; ++k) {
            const double c = k * delta;
            // Visits the four corners at distance c, ending at (−c, c), which the move after the
            // loop undoes.
            const double moves[4][2] = {{-c, -c}, {2 * c, 0}, {0, 2 * c}, {-2 * c, 0}};
            for (const auto& m : moves) {
                _matrix.translate(m[0], m[1]);
                drawField();
            }
            _matrix.translate(c, -c);
        }
        break;
    default:
        break;
    }
}

void FlxText::calcFrame(bool UpdatePixels) {
    if (!_textField || !_defaultFormat || !_formatAdjusted) return;
    regenGraphics();

    const std::string& text = _textField->get_text();
    if (!text.empty()) {
        platform::TextFormat& adjusted = *_formatAdjusted;
        adjusted.font = _defaultFormat->font;
        adjusted.size = _defaultFormat->size;
        adjusted.bold = _defaultFormat->bold;
        adjusted.italic = _defaultFormat->italic;
        adjusted.color = _defaultFormat->color;
        adjusted.align = _defaultFormat->align;

        _matrix.identity();
        // Splits the filter padding evenly: a width increment of 4 shifts the text 2.
        _matrix.translate(toInt(_widthInc * 0.5), toInt(_heightInc * 0.5));

        // A single centred line goes on a whole pixel rather than where the field would centre it.
        if (_defaultFormat->align == std::string("center") && _textField->get_numLines() == 1) {
            adjusted.align = "left";
            updateFormat(adjusted);
            // Example: bitmap 100 wide, text 41 wide gives floor(29.5) = 29.
            _matrix.translate(toInt(std::floor((get_width() - _textField->get_textWidth()) * 0.5)), 0);
        }

        if (borderStyle != BORDER_NONE) {
            // The border is drawn first in border colours, so the text drawn afterwards lies on
            // top.
            applyFormats(adjusted, true);
            borderPasses();
        }
        applyFormats(adjusted, false);
        drawField();
    }
    // Cleared even for empty text, whose bitmap regenGraphics has just cleared.
    dirty = false;

    if (!UpdatePixels) return;
    const auto bitmap = get_pixels();
    if (!bitmap) return;
    // framePixels is replaced only when the size changes; otherwise it is overwritten in place.
    if (!framePixels || framePixels->width() != bitmap->width() || framePixels->height() != bitmap->height()) {
        if (framePixels) framePixels->dispose();
        framePixels = std::make_shared<platform::BitmapData>(bitmap->width(), bitmap->height(), true, 0x00000000u);
    }
    framePixels->copyPixels(bitmap, _flashRect, _flashPointZero, nullptr, nullptr, true);
    // Alpha reaches only framePixels; the bitmap keeps its full opacity.
    if (useColorTransform && colorTransform) framePixels->colorTransform(_flashRect, *colorTransform);
}

void FlxText::applyFormats(platform::TextFormat& FormatAdjusted, bool UseBorderColor) {
    if (!_textField || !_defaultFormat) return;
    // A default format with no colour draws white.
    FormatAdjusted.color = UseBorderColor ? borderColor : _defaultFormat->color.value_or(0xFFFFFFu);
    updateFormat(FormatAdjusted);

    const auto length = static_cast<std::int32_t>(_textField->get_text().size());
    for (const auto& range : _formats) {
        if (!range || !range->format) continue;
        // Stops at the first range starting past the last character; this skips the rest only
        // while the list is sorted by start.
        if (range->start > length - 1) break;
        // Each range gets its own copy: a range's bold or italic must not leak into the whole text
        // the next time the working format is applied.
        platform::TextFormat& format = _rangeFormat;
        format = FormatAdjusted;
        format.font = range->format->font;
        format.bold = range->format->bold;
        format.italic = range->format->italic;
        format.size = range->format->size;
        format.color = UseBorderColor ? std::optional<std::uint32_t>(range->borderColor) : range->format->color;
        // The end is clamped to the text's length. In the border pass each range uses its own
        // border colour.
        _textField->setTextFormat(format, range->start, std::min(range->end, length));
    }
}

void FlxText::updateFrameData() {
    if (!cachedGraphics || !cachedGraphics->bitmap || !region) return;
    const Ref<TileSheetData> sheet = cachedGraphics->get_tilesheet();
    if (!sheet) return;
    // Frames come from the cached bitmap's tilesheet, for this sprite's region; a text has one
    // frame.
    framesData = sheet->getSpriteSheetFrames(*region);
    frames = 1;
    set_frame(framesData && !framesData->frames.empty() ? framesData->frames.front() : nullptr);
}

void FlxText::updateColorTransform() {
    // Full alpha turns the colour transform off; any other alpha reuses or creates one carrying
    // it.
    if (alpha == 1) {
        if (colorTransform) colorTransform->alphaMultiplier = 1;
        useColorTransform = false;
    } else {
        if (colorTransform)
            colorTransform->alphaMultiplier = alpha;
        else
            colorTransform = platform::ColorTransform(1, 1, 1, alpha);
        useColorTransform = true;
    }
    dirty = true;
}

Ref<CachedGraphics> FlxText::set_cachedGraphics(const Ref<CachedGraphics>& Value) {
    FlxSprite::set_cachedGraphics(Value);
    // Each text's private bitmap leaves the cache when no sprite uses it.
    if (Value) Value->set_destroyOnNoUse(true);
    return Value;
}

void FlxText::destroy() {
    // With these null, later getters and setters take their no-field branches.
    _textField = nullptr;
    _defaultFormat = nullptr;
    _formatAdjusted = nullptr;
    _filters.clear();
    for (const auto& format : _formats)
        if (format) format->destroy();
    _formats.clear();
    shadowOffset = FlxDestroyUtil::put(shadowOffset);
    FlxSprite::destroy();
}

const PropertyTable& FlxText::properties() {
    // Built once. Border size, border quality and colour are read straight from their fields and
    // written through their setters.
    static const PropertyTable table =
        PropertyTable::Builder<FlxText>(FlxSprite::properties())
            .property("text", &FlxText::get_text, &FlxText::set_text)
            .property("size", &FlxText::get_size, &FlxText::set_size)
            .property("borderSize", &FlxText::borderSize, &FlxText::set_borderSize)
            .property("borderQuality", &FlxText::borderQuality, &FlxText::set_borderQuality)
            .property("color", &FlxText::color, &FlxText::set_color)
            .build();
    return table;
}

} // namespace flixkit
