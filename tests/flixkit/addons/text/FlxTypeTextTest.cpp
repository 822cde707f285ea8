/*
 * Checks a typewriter text that reveals its text one character at a time as update runs, with
 * FlxG::elapsed pinned at 0.016 s so step counts are exact. The fixture builds an engine harness
 * first and creates a 200-wide text "abc" under it. Tests cover typing speed, completion and erase
 * callbacks with their parameters, and skipping each phase. They also cover automatic erasing
 * after a wait, a prefix, a reset text, the blinking cursor and reuse of the default sound.
 */
#include "flixkit/addons/text/FlxTypeText.h"

#include <gtest/gtest.h>

#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "support/EngineHarness.h"

namespace typetexttest {

using flixkit::Dynamic;
using flixkit::FlxTypeText;

class FlxTypeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<testsupport::EngineHarness>();
        flixkit::FlxG::elapsed = 0.016;
        text = std::make_shared<FlxTypeText>(0, 0, 200, "abc");
    }
    void TearDown() override {
        // The text is released before the harness it was created under.
        text = nullptr;
        harness.reset();
    }
    // Steps until the predicate holds (at most `limit`); the number of steps taken.
    template <class F> int stepsUntil(F done, int limit = 1000) {
        // Returns the count even when the limit stops the loop, so a predicate that never holds
        // just runs limit steps.
        int n = 0;
        while (!done() && n < limit) {
            text->update();
            ++n;
        }
        return n;
    }
    std::unique_ptr<testsupport::EngineHarness> harness;
    std::shared_ptr<FlxTypeText> text;
};

TEST_F(FlxTypeTextTest, TypesACharacterEveryFourthStepAndCompletesWithItsParameters) {
    std::vector<Dynamic> received;
    int completions = 0;
    EXPECT_EQ(text->get_text(), "");
    text->prefix = "> ";
    text->start(std::nullopt, false, false, nullptr, std::nullopt,
                [&](const std::vector<Dynamic>& params) {
                    received = params;
                    ++completions;
                },
                std::vector<Dynamic>{Dynamic(7), Dynamic("x")});
    text->update();
    text->update();
    text->update();
    // Three 16 ms steps show only the prefix; the fourth types a.
    EXPECT_EQ(text->get_text(), "> ");
    text->update();
    EXPECT_EQ(text->get_text(), "> a");
    // b and c need four steps each, and completion comes on the step that types c.
    EXPECT_EQ(stepsUntil([&] { return completions > 0; }), 8);
    EXPECT_EQ(text->get_text(), "> abc");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].asInt(), 7);
    // Twenty further steps leave the completion count at 1.
    stepsUntil([] { return false; }, 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(FlxTypeTextTest, SkipWhileTypingErasingAndWaiting) {
    int completions = 0, erasures = 0;
    text->setCompleteCallback([&](const std::vector<Dynamic>&) { ++completions; });
    text->setEraseCallback([&](const std::vector<Dynamic>&) { ++erasures; });
    text->start();
    text->update();
    // Skip takes effect on the next update, which types the rest and completes.
    text->skip();
    text->update();
    EXPECT_EQ(text->get_text(), "abc");
    EXPECT_EQ(completions, 1);

    // Erasing with the second argument true and then skipping empties the text on the next update.
    text->erase(std::nullopt, true);
    text->skip();
    text->update();
    EXPECT_EQ(text->get_text(), "");
    EXPECT_EQ(erasures, 1);

    text->start(std::nullopt, true, true);
    // A one-second wait keeps the text observably in the waiting state after the skipped typing.
    text->waitTime = 1;
    text->skip();
    text->update(); // complete: now waiting
    EXPECT_TRUE(text->_waiting);
    text->skip();
    text->update();
    EXPECT_EQ(text->get_text(), "");
    EXPECT_EQ(erasures, 1); // no erase callback after a skipped wait
}

TEST_F(FlxTypeTextTest, AutoEraseWaitsThenErasesDownToThePrefix) {
    text->prefix = "#";
    text->start(0.05, true, true);
    stepsUntil([&] { return text->_waiting; });
    // 62 steps reach 0.992 s, short of the wait; the 63rd reaches 1.008 s.
    const int waited = stepsUntil([&] { return text->_erasing; });
    EXPECT_EQ(waited, 63); // 1 s of 16 ms steps
    bool erased = false;
    // The erase callback is set only once erasing has begun.
    text->setEraseCallback([&](const std::vector<Dynamic>&) { erased = true; });
    stepsUntil([&] { return erased; });
    // Erasing stops short of the prefix.
    EXPECT_EQ(text->get_text(), "#");
}

TEST_F(FlxTypeTextTest, ResumesAfterResetAndIgnoresAnEmptyText) {
    text->start();
    stepsUntil([&] { return text->get_text() == "abc"; });
    // resetText keeps the count of typed characters, which is 3 here.
    text->resetText("xy");
    bool done = false;
    text->start(std::nullopt, false, false, nullptr, std::nullopt,
                [&](const std::vector<Dynamic>&) { done = true; });
    text->update();
    EXPECT_EQ(text->get_text(), "xy"); // the old length already covers the new text
    EXPECT_TRUE(done);

    auto empty = std::make_shared<FlxTypeText>(0, 0, 100, "");
    bool completed = false;
    empty->start(std::nullopt, false, false, nullptr, std::nullopt,
                 [&](const std::vector<Dynamic>&) { completed = true; });
    for (int i = 0; i < 50; ++i) empty->update();
    // An empty text gives no completion within 50 steps.
    EXPECT_FALSE(completed);

    text->setTypingVariation(1);
    // A variation above 0.5 is clamped to 0.5, while smaller values are kept as given.
    EXPECT_EQ(text->_typeVarPercent, 0.5);
    text->setTypingVariation(0.2);
    EXPECT_EQ(text->_typeVarPercent, 0.2);
}

TEST_F(FlxTypeTextTest, CursorBlinksInTheSecondHalfOfEachPeriod) {
    text->showCursor = true;
    text->cursorBlinkSpeed = 0.1;
    text->update(); // 0.016
    text->update(); // 0.032
    text->update(); // 0.048
    EXPECT_EQ(text->get_text(), "");
    text->update(); // 0.064
    // With a 0.1 s period the cursor shows once more than half the period, 0.05 s, has passed: at
    // 0.048 s nothing shows, at 0.064 s it does. It blinks without start being called.
    EXPECT_EQ(text->get_text(), "|");
}

TEST_F(FlxTypeTextTest, TheDefaultSoundTakesOnePoolSlot) {
    // Starting with the default sound gives the text a sound object.
    text->useDefaultSound = true;
    text->start(0.01, true);
    ASSERT_TRUE(text->sound);
    const auto first = text->sound;
    const auto slots = flixkit::FlxG::sound->list->length;
    stepsUntil([&] { return text->get_text() == "abc"; });
    // Four erase-and-restart rounds must reuse that same sound and add no entry to the sound list.
    for (int i = 0; i < 4; ++i) {
        text->erase(0.01, true);
        text->start(0.01, true);
    }
    EXPECT_EQ(text->sound, first);
    EXPECT_EQ(flixkit::FlxG::sound->list->length, slots);
}

} // namespace typetexttest
