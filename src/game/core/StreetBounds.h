#pragma once
// The street's extent, read from the camera's bounds the same way by every actor and pass. A camera
// without bounds (or no camera at all) stands for the whole street, Globals::WORLD_WIDTH by
// Globals::WORLD_HEIGHT: actors keep to the street they would have had, and none walks off into
// the void or trips over a missing value.
namespace skorvex {

struct StreetBounds {
    double width;
    double height;
};

StreetBounds streetBounds();

} // namespace skorvex
