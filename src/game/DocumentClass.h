#pragma once
// The entry class in the form the platform creates when it finds no static main: a Main that answers
// the root's stage whether or not it is on the display list itself.
#include "game/Main.h"

namespace platform {
class Stage;
} // namespace platform

namespace skorvex {

class DocumentClass : public Main {
public:
    DocumentClass() = default;

    std::string_view className() const override { return "DocumentClass"; }

    platform::Stage* get_stage() const;
};

} // namespace skorvex
