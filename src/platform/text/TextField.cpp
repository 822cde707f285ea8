/*
 * Keeps the text, the index of each byte's complete format in a table of distinct formats, and a
 * TextLayout built from both. Any change to the text, the formats, wrapping or (with wrapping) the
 * width lays the text out again; relayout then fits the box under autoSize and marks the bitmap
 * dirty. The bitmap itself is painted only when textBitmap or renderSelf asks for it. styleId adds
 * formats to the table and compactStyles drops unused ones after each change, so every value in
 * _styleOf stays below _styleCount.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Std.h"
#include "platform/render/RenderTarget.h"
#include "platform/text/Font.h"
#include "platform/text/TextFormatAlign.h"

namespace platform {

namespace {

// NaN, infinities, zero and negative values all give 0.
double boxSide(double value) {
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// Builds what the layout needs from one complete format: a NaN size reads as DEFAULT_SIZE and
// sizes are clamped before the conversion to int (700 gives 512, 0.2 gives 1); colour keeps only
// its low 24 bits.
TextLayout::Style resolveStyle(const TextFormat& format) {
    TextLayout::Style style;
    style.font = Font::resolve(format.font);
    double size = format.size.value_or(TextField::DEFAULT_SIZE);
    if (std::isnan(size)) size = TextField::DEFAULT_SIZE;
    style.size = Std::toInt(std::clamp(size, 1.0, TextField::MAX_SIZE));
    style.fontStyle =
        (format.bold.value_or(false) ? Font::BOLD : 0) | (format.italic.value_or(false) ? Font::ITALIC : 0);
    style.underline = format.underline.value_or(false);
    style.color = format.color.value_or(0) & 0xFFFFFFu;
    style.align = format.align.value_or(TextFormatAlign::LEFT);
    style.leading = format.leading.value_or(0.0);
    return style;
}

} // namespace

TextField::TextField()
    : _defaultFormat(std::string(Font::DEFAULT_FONT_NAME), DEFAULT_SIZE, 0x000000u, false, false, false,
                     std::string(), std::string(), std::string(TextFormatAlign::LEFT), 0.0) {
    // Fonts named by an asset path can only resolve once the loader is in place.
    Font::installAssetLoader();
}

void TextField::set_text(const std::string& value) {
    // The text counts as changed when any byte had another format; setting the same text again,
    // all in the default format, skips the relayout.
    const std::uint32_t base = styleId(_defaultFormat);
    const bool changed = value != _text || std::any_of(_styleOf.begin(), _styleOf.end(),
                                                       [&](std::uint32_t s) { return s != base; });
    _text = value;
    _styleOf.assign(_text.size(), base);
    compactStyles();
    if (changed) relayout();
}

void TextField::set_defaultTextFormat(const TextFormat& format) {
    // Only the default format changes here, so nothing is laid out again.
    format.applyTo(_defaultFormat);
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    const std::size_t length = _text.size();
    std::size_t begin = 0, end = length;
    // A negative beginIndex ignores endIndex: the whole text. beginIndex 3 with endIndex −1 on a
    // 10-byte text gives bytes 3 up to 10.
    if (beginIndex >= 0) {
        begin = std::min(static_cast<std::size_t>(beginIndex), length);
        if (endIndex >= 0) end = std::min(static_cast<std::size_t>(endIndex), length);
    }
    if (begin >= end) return;
    // Characters sharing a format before share one after: (old, new) pairs, few per call.
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& changedTo = _changedScratch;
    changedTo.clear();
    bool changed = false;
    // Each distinct old format is merged once and cached in changedTo, so a range using formats 0,
    // 0, 1 merges twice.
    for (std::size_t i = begin; i < end; ++i) {
        const std::uint32_t old = _styleOf[i];
        auto it =
            std::find_if(changedTo.begin(), changedTo.end(), [&](const auto& c) { return c.first == old; });
        if (it == changedTo.end()) {
            _mergeScratch = _styles[old];
            format.applyTo(_mergeScratch);
            changedTo.emplace_back(old, styleId(_mergeScratch));
            it = changedTo.end() - 1;
        }
        // A merge that yields the same format (colouring text its own colour) counts as no change.
        if (it->second != old) {
            _styleOf[i] = it->second;
            changed = true;
        }
    }
    // Drops formats this call made or freed that no byte uses.
    compactStyles();
    if (changed) relayout();
}

void TextField::warmUpGlyphs(std::string_view characters) const {
    const TextLayout::Style style = resolveStyle(_defaultFormat);
    if (style.font) style.font->warmUp(style.size, style.fontStyle, characters);
}

std::uint32_t TextField::get_textColor() const {
    return _defaultFormat.color.value_or(0);
}

void TextField::set_textColor(std::uint32_t color) {
    // The default format is changed too, so text set later takes the colour.
    _defaultFormat.color = color;
    TextFormat format;
    format.color = color;
    setTextFormat(format);
}

void TextField::set_width(double value) {
    value = boxSide(value);
    if (value == _width) return;
    _width = value;
    // Without wordWrap the line breaks do not depend on the width, so only the bitmap needs
    // redrawing.
    if (_wordWrap) relayout();
    _bitmapDirty = true;
}

void TextField::set_height(double value) {
    value = boxSide(value);
    if (value == _height) return;
    _height = value;
    _bitmapDirty = true;
}

void TextField::set_autoSize(TextFieldAutoSize value) {
    if (value == _autoSize) return;
    _autoSize = value;
    applyAutoSize();
    _bitmapDirty = true;
}

void TextField::set_wordWrap(bool value) {
    if (value == _wordWrap) return;
    _wordWrap = value;
    relayout();
}

std::uint32_t TextField::styleId(const TextFormat& complete) {
    // Linear search over the formats in use; equal complete formats share one index.
    for (std::size_t i = 0; i < _styleCount; ++i)
        if (_styles[i] == complete) return static_cast<std::uint32_t>(i);
    // A slot left by a dropped format is written over, reusing its strings' memory.
    if (_styleCount < _styles.size())
        _styles[_styleCount] = complete;
    else
        _styles.push_back(complete);
    return static_cast<std::uint32_t>(_styleCount++);
}

// Drops formats no character uses any more (formats change often: engine text re-colours its
// characters on every render). The dropped ones stay in _styles past _styleCount as spare slots.
void TextField::compactStyles() {
    // UINT32_MAX marks a format no byte uses. With three formats of which bytes use 0 and 2,
    // renumber becomes {0, MAX, 1}, slots 1 and 2 swap and _styleCount becomes 2; the swap leaves
    // the dropped format in the tail as a spare slot.
    std::vector<std::uint32_t>& renumber = _renumberScratch;
    renumber.assign(_styleCount, UINT32_MAX);
    for (std::uint32_t s : _styleOf) renumber[s] = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _styleCount; ++i) {
        if (renumber[i] == UINT32_MAX) continue;
        renumber[i] = static_cast<std::uint32_t>(kept);
        if (kept != i) std::swap(_styles[kept], _styles[i]);
        ++kept;
    }
    // Nothing dropped: the numbering is unchanged, so _styleOf needs no rewrite.
    if (kept == _styleCount) return;
    _styleCount = kept;
    for (std::uint32_t& s : _styleOf) s = renumber[s];
}

void TextField::relayout() {
    std::vector<TextLayout::Style>& resolved = _resolvedScratch;
    resolved.clear();
    // resolved is indexed by the values in _styleOf; an empty text needs no styles.
    if (!_text.empty()) {
        resolved.reserve(_styleCount);
        for (std::size_t i = 0; i < _styleCount; ++i) resolved.push_back(resolveStyle(_styles[i]));
    }
    std::optional<double> wrapWidth;
    // Lines wrap within the inner width, never below 0.
    if (_wordWrap) wrapWidth = std::max(0.0, _width - 2.0 * GUTTER);
    _layout.build(_text, _styleOf, resolved, wrapWidth);
    applyAutoSize();
    _bitmapDirty = true;
}

void TextField::applyAutoSize() {
    if (_autoSize == TextFieldAutoSize::NONE) return;
    if (!_wordWrap) {
        const double fitted = _layout.textWidth() + 2.0 * GUTTER;
        const double grown = fitted - _width;
        // Moves x so the chosen edge stays put: RIGHT, width 100, textWidth 50 gives fitted 54,
        // grown −46, so x grows by 46 and the right edge stays at x + 100.
        if (_autoSize == TextFieldAutoSize::RIGHT) x -= grown;
        if (_autoSize == TextFieldAutoSize::CENTER) x -= grown / 2.0;
        _width = fitted;
    }
    _height = _layout.textHeight() + 2.0 * GUTTER;
    _bitmapDirty = true;
}

std::shared_ptr<BitmapData> TextField::textBitmap() const {
    if (_bitmapDirty) {
        // Painting nothing leaves the old bitmap alone: it is kept for the next text that shows.
        std::shared_ptr<BitmapData> painted = _layout.paint(_width, _height, _bitmap);
        _bitmapShown = painted != nullptr;
        if (painted) _bitmap = std::move(painted);
        _bitmapDirty = false;
    }
    // Null when the last paint drew nothing, even though a bitmap is kept.
    return _bitmapShown ? _bitmap : nullptr;
}

void TextField::reserveText(std::size_t length) {
    _text.reserve(length);
    _styleOf.reserve(length);
    _layout.reserve(length);
    // A paint's bitmap reaches as far as ink does, never beyond the box: one of the box's size
    // has the memory for any of them. It is painted over before it next shows.
    const int w = std::min(Std::ceilInt(_width), TextLayout::kMaxBitmapSide);
    const int h = std::min(Std::ceilInt(_height), TextLayout::kMaxBitmapSide);
    if (w <= 0 || h <= 0) return;
    // A missing, disposed or opaque bitmap is replaced; a smaller one grows, compared by area (a
    // 50 × 10 bitmap for a 20 × 20 box has area 500 ≥ 400 and is kept).
    if (!_bitmap || _bitmap->disposed() || !_bitmap->transparent())
        _bitmap = std::make_shared<BitmapData>(w, h, true, 0);
    else if (static_cast<long long>(_bitmap->width()) * _bitmap->height() < static_cast<long long>(w) * h)
        _bitmap->resize(w, h, 0);
    else
        return;
    // Reached only after the bitmap was made or resized, which loses what it showed.
    _bitmapDirty = true;
}

void TextField::renderSelf(RenderTarget& target, const RenderState& state) const {
    const auto bitmap = textBitmap();
    if (!bitmap) return;
    RenderState s = state;
    const Matrix& m = s.matrix;
    const auto whole = [](double v) { return v >= 1.0 && std::abs(v - std::round(v)) < 1e-9; };
    // Text drawn upright at a whole-number scale lands on whole pixels and is sampled without
    // smoothing, so that it stays crisp (and pixel-sized at 2×); any other transform is smoothed.
    const bool crisp = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && whole(m.a) && whole(m.d);
    if (crisp) {
        s.matrix.tx = std::round(m.tx);
        s.matrix.ty = std::round(m.ty);
    }
    target.drawBitmap(bitmap, s, !crisp);
}

std::optional<Rectangle> TextField::selfBounds() const {
    return Rectangle(0, 0, _width, _height);
}

bool TextField::hitTestSelf(double localX, double localY) const {
    // Half-open: a point at exactly x = width misses the box.
    return localX >= 0 && localY >= 0 && localX < _width && localY < _height;
}

} // namespace platform
