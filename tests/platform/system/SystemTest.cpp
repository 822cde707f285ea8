#include "platform/system/System.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "support/PlatformHarness.h"

using platform::System;

TEST(SystemTest, ExitGoesThroughTheReplacedHandler) {
    std::vector<int> codes;
    auto previous = System::setExitHandler([&](int code) { codes.push_back(code); });
    System::exit(0);
    System::exit(3);
    EXPECT_EQ(codes, (std::vector<int>{0, 3}));

    // Putting the old handler back hands out ours.
    auto ours = System::setExitHandler(previous);
    ASSERT_TRUE(ours);
    ours(7);
    EXPECT_EQ(codes.back(), 7);
}

TEST(SystemTest, DefaultHandlerEndsTheProcessWithTheCode) {
    System::setExitHandler(nullptr);
    EXPECT_EXIT(System::exit(5), ::testing::ExitedWithCode(5), "");
    EXPECT_EXIT(System::exit(0), ::testing::ExitedWithCode(0), "");
}

TEST(SystemTest, DefaultHandlerClosesThePlatformBeforeEnding) {
    // Called from a frame listener, as the game's exit dialog does: the window and the sound
    // device (the shutdown hooks) are closed first, and nothing runs on behind the exit.
    System::setExitHandler(nullptr);
    auto run = [] {
        testsupport::PlatformHarness h;
        platform::Lib::addShutdownHook([] { std::fputs("platform closed\n", stderr); });
        auto listener = std::make_shared<platform::Sprite>();
        h.root()->addChild(listener);
        listener->addEventListener(platform::Event::ENTER_FRAME,
                                   platform::EventListener([](platform::Event&) { System::exit(0); }));
        h.step(2);
        std::fputs("still running\n", stderr);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "platform closed");
}
