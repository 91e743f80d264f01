#include "edit/bounding_box.h"

namespace dova {

namespace {

constexpr float quarter = 0.25F;

// The product is taken in full: a size from a foreign graph file may pass 16
// bits, and pointing at such an object must not end the program.
bool within(int origin, int scale_field, int size, int coordinate) {
    const float end = static_cast<float>(origin) + static_cast<float>(scale_field * size) * quarter;
    return coordinate >= origin && static_cast<float>(coordinate) <= end;
}

}  // namespace

bool in_bounding_box(const ProgramState& state, Point point) {
    const CurrentObject& object = state.current_object;
    const Point origin = state.chosen_point;
    return within(origin.x, object.scale_field, object.width, point.x) &&
           within(origin.y, object.scale_field, object.height, point.y);
}

}  // namespace dova
