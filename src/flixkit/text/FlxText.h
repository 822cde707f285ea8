#pragma once
// A sprite whose picture is text: it owns a platform text field and, whenever its text or style
// changed, renders the field into its own cached bitmap (field width × (textHeight + 4)), with an
// optional shadow or outline made of repeated copies in a border colour. Setters only mark the
// sprite dirty; the next draw renders once, however many changes were made.
//
// Colours of text and borders are 24-bit; a given alpha byte is dropped. The colour reaches the
// text through its format only: the sprite is never tinted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/text/FlxTextFormat.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace flixkit {

// A filter handed to the text field before each render. The platform draws no filter effects; the
// text sprite keeps the list and the extra room (widthInc, heightInc) the filters asked for.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
};

class FlxText : public FlxSprite {
    FLX_CLASS_NAME(FlxText)

public:
    static constexpr std::int32_t BORDER_NONE = 0;
    static constexpr std::int32_t BORDER_SHADOW = 1;
    static constexpr std::int32_t BORDER_OUTLINE = 2;
    static constexpr std::int32_t BORDER_OUTLINE_FAST = 3;

    // A FieldWidth of 0 or less sizes the field to the text (auto-size on, word wrap off).
    explicit FlxText(double X = 0, double Y = 0, double FieldWidth = 0, const std::string& Text = "",
                     std::int32_t Size = 8, bool EmbeddedFont = true);

    // Read through the fields, write through the setters below.
    std::int32_t borderStyle = BORDER_NONE;
    std::uint32_t borderColor = 0;
    double borderSize = 1;
    double borderQuality = 1;
    // Scales the shift back after the shadow passes; (1, 1) puts the text where it started.
    Ref<FlxPoint> shadowOffset;

    std::shared_ptr<platform::TextField> _textField;
    std::shared_ptr<platform::TextFormat> _defaultFormat;
    std::shared_ptr<platform::TextFormat> _formatAdjusted;
    // Range formats, sorted by start.
    std::vector<Ref<FlxTextFormat>> _formats;
    std::vector<std::shared_ptr<BitmapFilter>> _filters;
    std::int32_t _widthInc = 0;
    std::int32_t _heightInc = 0;

    virtual void addFormat(const Ref<FlxTextFormat>& Format, std::int32_t Start = -1, std::int32_t End = -1);
    virtual void removeFormat(const Ref<FlxTextFormat>& Format);
    virtual void clearFormats();
    // Font: an asset path when Embedded (null: the engine's default font), else a system font name
    // (null: the font stays). Does not touch the sprite's color field.
    virtual FlxText* setFormat(const std::optional<std::string>& Font = std::nullopt, double Size = 8,
                               std::uint32_t Color = 0xFFFFFF,
                               const std::optional<std::string>& Alignment = std::nullopt,
                               std::int32_t BorderStyle = BORDER_NONE, std::uint32_t BorderColor = 0,
                               bool Embedded = true);
    virtual void setBorderStyle(std::int32_t Style, std::uint32_t Color = 0, double Size = 1,
                                double Quality = 1);
    virtual void addFilter(const std::shared_ptr<BitmapFilter>& Filter, std::int32_t WidthInc = 0,
                           std::int32_t HeightInc = 0);
    virtual void removeFilter(const std::shared_ptr<BitmapFilter>& Filter);
    virtual void clearFilters();
    // Applies the default colours (or the border colours) and then the range formats.
    virtual void applyFormats(platform::TextFormat& FormatAdjusted, bool UseBorderColor = false);

    virtual double set_fieldWidth(double Width);
    virtual double get_fieldWidth() const;
    virtual bool set_autoSize(bool AutoSize);
    virtual bool get_autoSize() const;
    // The text as it stands (a reference valid until the text next changes); no copy is made.
    virtual const std::string& get_text() const;
    virtual const std::string& set_text(const std::string& Text);
    virtual double get_size() const;
    virtual double set_size(double Size);
    virtual std::string get_font() const;
    // An asset path; an unknown path (reported by the asset library) keeps the current font.
    virtual std::string set_font(const std::string& Font);
    virtual bool get_embedded() const;
    virtual std::string get_systemFont() const;
    virtual std::string set_systemFont(const std::string& Font);
    virtual bool get_bold() const;
    virtual bool set_bold(bool Value);
    virtual bool get_italic() const;
    virtual bool set_italic(bool Value);
    virtual bool get_wordWrap() const;
    virtual bool set_wordWrap(bool Value);
    virtual std::string get_alignment() const;
    virtual std::string set_alignment(const std::optional<std::string>& Alignment);
    virtual std::int32_t set_borderStyle(std::int32_t Style);
    virtual std::uint32_t set_borderColor(std::uint32_t Color);
    virtual double set_borderSize(double Value);
    virtual double set_borderQuality(double Value);
    virtual std::shared_ptr<platform::TextField> get_textField() const { return _textField; }

    // Sizes the bitmap to the field (plus the filter room) and clears it.
    virtual void regenGraphics();
    virtual std::shared_ptr<platform::TextFormat> dtfCopy() const;
    static std::string convertTextAlignmentFromString(const std::optional<std::string>& Alignment);
    // Applies Format to the whole text.
    virtual void updateFormat(const platform::TextFormat& Format);

    void destroy() override;
    void updateColorTransform() override;
    void calcFrame(bool UpdatePixels = false) override;
    void updateFrameData() override;
    std::uint32_t set_color(std::uint32_t Color) override;
    Ref<CachedGraphics> set_cachedGraphics(const Ref<CachedGraphics>& Value) override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    // A range's working format, kept so that a redraw copies formats into memory it already has.
    platform::TextFormat _rangeFormat;

    // The default format back on the field and the whole text, then dirty.
    void refresh();
    // Renders the field into the cached bitmap at the current _matrix.
    void drawField();
    void borderPasses();
};

} // namespace flixkit
