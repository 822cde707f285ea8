#pragma once
// The system pointer over the window.
namespace platform {

class Mouse {
public:
    static void show();
    static void hide();
    static bool visible();
};

} // namespace platform
