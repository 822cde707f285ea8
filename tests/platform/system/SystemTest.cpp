#include "platform/system/System.h"

#include <gtest/gtest.h>
#include <vector>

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
