// Text on the screen and in bitmaps: a golden frame of a few fields drawn by the window's
// renderer, the same fields drawn on the CPU, drawing into a BitmapData with a matrix and colour
// transform, and the display list's alpha.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormatAlign.h"
#include "platform/text/TextTestSupport.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"

using namespace platform;
using testsupport::PlatformHarness;
using texttest::inkBox;

namespace {

// Builds a positioned field whose whole text uses one font, size and colour; the callers add
// autosize, sizes, range formats, alpha or scale afterwards.
std::shared_ptr<TextField> makeField(const std::string& text, const std::string& font, double size,
                                     std::uint32_t color, double x, double y) {
    auto tf = std::make_shared<TextField>();
    tf->set_defaultTextFormat(TextFormat(font, size, color));
    tf->set_text(text);
    tf->x = x;
    tf->y = y;
    return tf;
}

// A few fields on 256 × 128 pixels: fonts, sizes, colours, alignments, wrapping, range formats,
// alpha and scale.
std::shared_ptr<Sprite> buildScene() {
    auto scene = std::make_shared<Sprite>();
    // Sets bold only on characters 0 up to 3 of "Skorvex", so one field mixes two weights.
    auto title = makeField("Skorvex", "Arial", 24, 0xFFD040, 4, 2);
    title->set_autoSize(TextFieldAutoSize::LEFT);
    TextFormat bold;
    bold.bold = true;
    title->setTextFormat(bold, 0, 3);
    scene->addChild(title);

    // The default font at 8 pixels, on the right half of the stage.
    auto small = makeField("Nokia 8px default font", Font::DEFAULT_FONT_NAME, 8, 0xFFFFFF, 130, 6);
    small->set_autoSize(TextFieldAutoSize::LEFT);
    scene->addChild(small);

    // Three fixed 120 × 16 boxes, each showing the name of its own alignment, 15 pixels apart: y
    // is 34, 49 and 64.
    for (int i = 0; i < 3; ++i) {
        static const char* aligns[] = {TextFormatAlign::LEFT, TextFormatAlign::CENTER,
                                       TextFormatAlign::RIGHT};
        auto line = makeField(aligns[i], "Arial", 12, 0x80E0FF, 4, 34 + i * 15);
        line->set_width(120);
        line->set_height(16);
        TextFormat align;
        align.align = std::string(aligns[i]);
        // No indices are given, so the alignment covers the field's whole text.
        line->setTextFormat(align);
        scene->addChild(line);
    }

    // A 120-pixel-wide field that wraps and grows to fit. The range 6 to 10 covers "wrap" in the
    // text, so the colour change falls inside the first wrapped line.
    auto wrapped = makeField("Words wrap inside the box, word by word.", "Arial", 11, 0xE0E0E0, 130, 26);
    wrapped->set_wordWrap(true);
    wrapped->set_width(120);
    wrapped->set_autoSize(TextFieldAutoSize::LEFT);
    TextFormat red(std::nullopt, std::nullopt, 0xFF4040u, std::nullopt, true);
    wrapped->setTextFormat(red, 6, 10);
    scene->addChild(wrapped);

    auto faded = makeField("half alpha", "Arial", 14, 0xFFFFFF, 4, 84);
    faded->set_autoSize(TextFieldAutoSize::LEFT);
    // Alpha on the display object rather than in the text format, so the renderer blends the whole
    // field.
    faded->alpha = 0.5;
    scene->addChild(faded);

    auto big = makeField("x2", Font::DEFAULT_FONT_NAME, 12, 0x60FF60, 90, 80);
    big->set_autoSize(TextFieldAutoSize::LEFT);
    // A 12-pixel font drawn at twice the size through the object's scale, not through the format.
    big->scaleX = big->scaleY = 2;
    scene->addChild(big);

    // The counters' face, fitted at half size: 12-pixel digits.
    auto mono = makeField("0123-4", "assets/fonts/MicroFont.ttf", 24, 0xFF80FF, 150, 104);
    mono->set_autoSize(TextFieldAutoSize::LEFT);
    scene->addChild(mono);
    return scene;
}

PlatformHarness::Config smallStage() {
    PlatformHarness::Config c;
    c.width = 256;
    c.height = 128;
    c.background = 0x202830;
    return c;
}

} // namespace

// Lets the scene run for two steps before capturing, then compares the frame with a golden image
// named after the active renderer, so each renderer has its own reference.
TEST(TextRender, MatchesTheGoldenFrame) {
    PlatformHarness h(smallStage());
    h.root()->addChild(buildScene());
    h.step(2);
    const auto frame = h.capture();
    EXPECT_TRUE(testsupport::matchesGolden(*frame, "platform-text-" + h.rendererName() + ".png", 3, 20));
    // gtest builds the streamed message only when the check fails, so front() is only reached when
    // the trace list is not empty.
    EXPECT_TRUE(h.traces().empty()) << h.traces().front();
}

// Here the stage is captured without stepping, and the same scene object is also drawn straight
// into a bitmap. The two images must agree pixel for pixel within the comparison's tolerance.
TEST(TextRender, TheCpuRasteriserDrawsTheSameText) {
    PlatformHarness h(smallStage());
    auto scene = buildScene();
    h.root()->addChild(scene);
    const auto gpu = h.capture();
    // An opaque bitmap filled with the stage's background colour at full alpha, so both images
    // start from the same pixels.
    auto cpu = std::make_shared<BitmapData>(256, 128, false, 0xFF202830);
    cpu->draw(scene);
    // Writes the CPU result to the output folder next to the captured frame.
    cpu->savePNG((testsupport::outputDir() / "platform-text-cpu.png").string());
    // The same bitmaps on whole pixels: only blending may round differently.
    const auto d = testsupport::compareImages(*gpu, *cpu, 3);
    // A size mismatch would make the per-pixel count meaningless, so it stops the test first.
    ASSERT_TRUE(d.sameSize);
    EXPECT_EQ(d.pixelsOverTolerance, 0) << "max difference " << d.maxChannelDifference;
}

// The field is never added to a stage. It is drawn on its own into transparent bitmaps, and its
// own text bitmap serves as the reference.
TEST(TextRender, DrawingIntoABitmapTakesTheMatrixAndColourTransform) {
    auto tf = std::make_shared<TextField>();
    tf->set_defaultTextFormat(TextFormat(std::string("Arial"), 20.0, 0x3366FFu));
    tf->set_text("Draw");
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    tf->x = 500; // the field's own position does not count when it is the drawn object
    // The field's rendered pixels: the reference for the copies drawn below.
    const auto own = tf->textBitmap();
    ASSERT_NE(own, nullptr);
    const auto ownInk = inkBox(*own);

    auto target = std::make_shared<BitmapData>(120, 60, true, 0);
    Matrix m;
    m.translate(10, 7);
    // A pure translation of (10, 7), so every pixel of the text bitmap should land 10 right and 7
    // down, unchanged.
    target->draw(tf, &m);
    const auto ink = inkBox(*target);
    EXPECT_EQ(ink.left, ownInk.left + 10);
    EXPECT_EQ(ink.top, ownInk.top + 7);
    EXPECT_EQ(ink.width(), ownInk.width());
    EXPECT_EQ(ink.height(), ownInk.height());
    // Compares every pixel of the text bitmap, not just the ink box, so transparent margins must
    // also map across exactly.
    for (int y = 0; y < own->height(); ++y)
        for (int x = 0; x < own->width(); ++x)
            ASSERT_EQ(target->getPixel32(x + 10, y + 7), own->getPixel32(x, y));
    // Smoothing on (as engine text draws) changes nothing on whole pixels, and a fractional
    // position lands on whole pixels.
    auto smooth = std::make_shared<BitmapData>(120, 60, true, 0);
    Matrix fractional;
    fractional.translate(10.3, 6.7);
    // Expecting the same pixels as the (10, 7) draw means 10.3 goes to 10 and 6.7 goes to 7. That
    // is rounding to the nearest pixel; truncation would give 6.
    smooth->draw(tf, &fractional, nullptr, BlendMode::NORMAL, nullptr, true);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(smooth->getPixel32(x, y), target->getPixel32(x, y)) << x << "," << y;

    // Half alpha through the colour transform.
    auto faded = std::make_shared<BitmapData>(120, 60, true, 0);
    // The multipliers are red, green, blue and alpha: colour is kept and alpha halved.
    ColorTransform half(1, 1, 1, 0.5);
    faded->draw(tf, &m, &half);
    const std::uint32_t solid = target->getPixel32(ink.left + 1, ink.top + ink.height() / 2);
    int checked = 0;
    // Only pixels that are fully opaque in the unfaded draw are checked. Half of 255 is 127.5, and
    // the expected 0x80 (128) rounds it up with the RGB unchanged.
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) {
            const std::uint32_t p = target->getPixel32(x, y);
            if ((p >> 24) != 255) continue;
            EXPECT_EQ(faded->getPixel32(x, y), 0x80000000u | (p & 0xFFFFFF));
            ++checked;
        }
    // Ensures the loop did not pass trivially because there were too few opaque pixels.
    EXPECT_GT(checked, 30);
    (void)solid;

    // Drawn twice at a one-pixel offset, as engine shadows are, without a re-render between.
    const auto version = own->version();
    Matrix shifted;
    shifted.translate(11, 8);
    target->draw(tf, &shifted);
    EXPECT_EQ(tf->textBitmap()->version(), version);
}

// The same field is captured fully opaque, at half alpha and then through a colour transform,
// always at one pixel the glyphs cover completely.
TEST(TextRender, AlphaAndColourTransformsOfTheDisplayListApply) {
    PlatformHarness h(smallStage());
    auto tf = makeField("MMMM", "Arial", 40, 0xFFFFFF, 10, 10);
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    h.root()->addChild(tf);
    const auto full = h.capture();
    // A threshold of 254 keeps only pixels of alpha 255 in the box.
    const auto ink = inkBox(*tf->textBitmap(), 254);
    ASSERT_FALSE(ink.empty());
    // A pixel the glyphs cover completely.
    int px = -1, py = -1;
    // The outer condition stops the search once a pixel is found, because the break leaves only
    // the inner loop. Adding 10 moves text-bitmap coordinates to the field's stage position.
    for (int y = ink.top; y <= ink.bottom && px < 0; ++y)
        for (int x = ink.left; x <= ink.right; ++x)
            if ((tf->textBitmap()->getPixel32(x, y) >> 24) == 255) {
                px = x + 10;
                py = y + 10;
                break;
            }
    ASSERT_GE(px, 0);
    EXPECT_EQ(full->getPixel32(px, py), 0xFFFFFFFFu);
    tf->alpha = 0.5;
    const std::uint32_t halfPixel = h.capture()->getPixel32(px, py);
    // Half of white over the background 0x202830.
    EXPECT_NEAR(static_cast<int>((halfPixel >> 16) & 0xFF), (0xFF + 0x20) / 2, 2);
    EXPECT_NEAR(static_cast<int>(halfPixel & 0xFF), (0xFF + 0x30) / 2, 2);
    // Alpha goes back to 1 so that only the colour transform acts on the last capture.
    tf->alpha = 1;
    // Multipliers 1, 0, 0 for red, green and blue turn white into pure opaque red.
    tf->transform.colorTransform = ColorTransform(1, 0, 0, 1);
    EXPECT_EQ(h.capture()->getPixel32(px, py), 0xFFFF0000u);
}

// One field outlives two harnesses in turn. It is added to each new stage and given new text after
// each start.
TEST(TextRender, TextKeepsDrawingAcrossPlatformRestarts) {
    auto tf = makeField("Again", "Arial", 18, 0xFFFFFF, 5, 5);
    tf->set_autoSize(TextFieldAutoSize::LEFT);
    for (int run = 0; run < 2; ++run) {
        PlatformHarness h(smallStage());
        h.root()->addChild(tf);
        // New text after the restart needs the font renderer again.
        tf->set_text(run == 0 ? "Again" : "And again");
        const auto frame = h.capture();
        EXPECT_FALSE(inkBox(*frame, 0).empty());
        // The field starts at (5, 5), so the corner pixel must still show the background.
        EXPECT_EQ(frame->getPixel32(0, 0), 0xFF202830u);
        int lit = 0;
        // Counts pixels in the field's box whose blue channel is above 0xC0. White text passes,
        // while the background's blue, 0x30, does not.
        for (int y = 5; y < 5 + static_cast<int>(tf->get_height()); ++y)
            for (int x = 5; x < 5 + static_cast<int>(tf->get_width()); ++x)
                if ((frame->getPixel32(x, y) & 0xFF) > 0xC0) ++lit;
        EXPECT_GT(lit, 20) << "run " << run;
        // Taken off the stage before the harness is destroyed, so the next run adds it to a fresh
        // root.
        h.root()->removeChild(tf);
    }
}
