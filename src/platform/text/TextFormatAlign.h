#pragma once
// The paragraph alignments a TextFormat's align may name. Any other value reads as LEFT.
namespace platform {

struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* CENTER = "center";
    // Wrapped lines are stretched to the field's inner width by widening their spaces; the last
    // line of a paragraph stays left-aligned.
    static constexpr const char* JUSTIFY = "justify";
};

} // namespace platform
