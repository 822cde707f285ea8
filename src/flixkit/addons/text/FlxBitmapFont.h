#pragma once
// A sprite that writes text with a font image in which every character occupies one cell of a
// regular grid, given in order by a string (one of the TEXT_SET constants or any other). Each cell
// is a tile of the font image's tile sheet; a text is laid out into one quad per character, drawn
// straight into the cameras' draw items with the sprite's position, scroll factor, rotation,
// scale, tint and alpha. No bitmap of the whole text is rendered, so changing the text is cheap.
//
// Character codes are the text's bytes: a character outside the grid (any byte of a multi-byte
// UTF-8 character included) is dropped from the text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixkit/FlxSprite.h"
#include "flixkit/util/loaders/GraphicSource.h"

namespace flixkit {

class FlxBitmapFont : public FlxSprite {
    FLX_CLASS_NAME(FlxBitmapFont)

public:
    static const std::string ALIGN_LEFT;
    static const std::string ALIGN_RIGHT;
    static const std::string ALIGN_CENTER;
    static const std::string TEXT_SET1;
    static const std::string TEXT_SET2;
    static const std::string TEXT_SET3;
    static const std::string TEXT_SET4;
    static const std::string TEXT_SET5;
    static const std::string TEXT_SET6;
    static const std::string TEXT_SET7;
    static const std::string TEXT_SET8;
    static const std::string TEXT_SET9;
    static const std::string TEXT_SET10;
    static const std::string TEXT_SET11;

    // Width × Height cells, CharsPerRow to a grid row, XSpacing × YSpacing between cells, the first
    // cell at (XOffset, YOffset).
    FlxBitmapFont(const GraphicSource& Font, std::int32_t Width, std::int32_t Height, const std::string& Chars,
                  std::int32_t CharsPerRow, std::int32_t XSpacing = 0, std::int32_t YSpacing = 0,
                  std::int32_t XOffset = 0, std::int32_t YOffset = 0);

    std::string align = ALIGN_LEFT;
    bool multiLine = false;
    bool autoUpperCase = true;
    std::int32_t customSpacingX = 0;
    std::int32_t customSpacingY = 0;
    // Three numbers per placed character: tile id, x and y from the sprite's origin.
    std::vector<double> _points;
    // Tile id by character code; -1 where the font has no cell.
    std::vector<std::int32_t> _charFrameIDs;
    Ref<CachedGraphics> _fontSet;
    Ref<Region> _fontRegion;
    // Cell by character code.
    std::vector<std::optional<platform::Rectangle>> _grabData;
    std::int32_t _characterPerRow = 0;
    std::int32_t _fixedWidth = 0;
    std::string _text;
    std::string _charsInFont;
    std::int32_t _textWidth = 0;
    std::int32_t _textHeight = 0;
    std::int32_t characterWidth = 0;
    std::int32_t characterHeight = 0;

    virtual void setFontGraphics(const Ref<CachedGraphics>& Value);
    virtual void updateCharFrameIDs();
    virtual std::string get_text() const { return _text; }
    // Upper-cased first when autoUpperCase; laid out again only when the result differs.
    virtual std::string set_text(const std::string& Content);
    virtual void updateTextString(const std::string& NewText);
    // Takes effect at the next text change.
    virtual void setFixedWidth(std::int32_t Width, const std::string& FixedAlign = ALIGN_LEFT);
    // An empty Text changes only the settings.
    virtual void setText(const std::string& Text, bool Multiline = false, std::int32_t CharacterSpacing = 0,
                         std::int32_t LineSpacing = 0, const std::string& LineAlignment = ALIGN_LEFT,
                         bool AllowLowerCase = false);
    virtual void buildBitmapFontText();
    // A sprite showing one cell (empty for a space or a character the font lacks).
    virtual Ref<FlxSprite> getCharacter(const std::string& Char);
    virtual std::shared_ptr<platform::BitmapData> getCharacterAsBitmapData(const std::string& Char);
    virtual void pasteLine(const std::string& Line, std::int32_t X = 0, std::int32_t Y = 0,
                           std::int32_t CustomSpacingX = 0);
    virtual std::int32_t getLongestLine() const;
    virtual std::string removeUnsupportedCharacters(bool KeepNewlines = true) const;

    void destroy() override;
    void draw() override;
    void updateFrameData() override;
    bool isSimpleRender() const override;

private:
    bool hasCell(unsigned char code) const;
    // Start x of a line of `length` characters by the alignment.
    std::int32_t lineStart(std::size_t length) const;
};

} // namespace flixkit
