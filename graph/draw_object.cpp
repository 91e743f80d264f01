/*
 * Draws the current object from program state. draw_object applies the screen colours only on
 * change and derives the size factor k from the scale field. It then draws either an ellipse
 * directly or the placement form followed by the outline strings through the shape interpreter.
 * Last, it flood-fills each paint point at its offset scaled by k. Lengths are multiplied by k in
 * 16-bit arithmetic, so a product outside that range raises the overflow failure.
 */
#include "graph/draw_object.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

#include "graph/current_object.h"
#include "platform/failure.h"
#include "tools/shape_interpreter.h"

namespace dova {

namespace {

// A product in 16-bit arithmetic: outside -32768..32767 it is an overflow.
int product16(int a, int b) {
    // Widening to long keeps the product exact for the range check; 200 x 200 = 40000 throws
    // overflow.
    long result = static_cast<long>(a) * b;
    if (result < -32768 || result > 32767) throw Failure(code::overflow);
    return static_cast<int>(result);
}

// What decimal_text gives, appended to text.
void append_decimal_text(std::string& text, int value) {
    // A non-negative value gets a blank where a minus sign would stand: 5 gives " 5", -5 gives
    // "-5".
    if (value >= 0) text += ' ';
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, written.ptr);
}

void apply_colours_on_change(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.background_colour == state.applied_background_colour && state.palette == state.applied_palette)
        return;
    state.applied_background_colour = state.background_colour;
    state.applied_palette = state.palette;
    machine.display.set_graphics_colours(state.background_colour, state.palette);
}

// An ellipse whose scaled width is 0 or 1 has rx = 0 and no aspect; it is
// drawn as a straight vertical line of the scaled height from the origin.
void draw_flat_ellipse(Machine& machine, int scaled_height, int ry) {
    const ProgramState& state = machine.state;
    int x = state.chosen_point.x;
    int top = state.chosen_point.y;
    int bottom = top + scaled_height;
    // Ordering top and bottom handles a negative height; clamping keeps the rows within
    // 0..screen_height_px - 1.
    int first_y = std::max(std::min(top, bottom), 0);
    int last_y = std::min(std::max(top, bottom), screen_height_px - 1);
    for (int y = first_y; y <= last_y; ++y)
        machine.display.plot(x, y, state.current_colour & 3);
    // The shape pen is left in the plotted colour at x, top + ry.
    ShapePen& pen = machine.display.adapter().pen;
    pen.colour = state.current_colour & 3;
    pen.x = x;
    pen.y = top + ry;
}

void draw_ellipse_object(Machine& machine, int k) {
    const ProgramState& state = machine.state;
    const CurrentObject& object = state.current_object;
    const int scaled_height = product16(object.height, k);
    // Lengths are scaled before halving: width 5 with k 2 gives rx 5, while width 1 with k 1 gives
    // rx 0, the flat case.
    int rx = product16(object.width, k) / 2;
    int ry = scaled_height / 2;
    if (rx == 0) {
        draw_flat_ellipse(machine, scaled_height, ry);
        return;
    }
    // The larger semi-axis is the radius, and aspect is ry / rx: rx 10, ry 5 gives radius 10,
    // aspect 0.5. The centre is the origin plus (rx, ry).
    int radius = ry < rx ? rx : ry;
    float aspect = static_cast<float>(ry) / static_cast<float>(rx);
    machine.display.draw_ellipse(state.chosen_point.x + rx, state.chosen_point.y + ry, radius,
                                 state.current_colour, aspect);
}

void draw_outline(Machine& machine) {
    const CurrentObject& object = machine.state.current_object;
    // A count above 20 would index past the strings array, so it fails before anything is drawn.
    if (object.string_count > max_string_index) throw Failure(code::subscript_out_of_range);
    draw_shape(machine, object_placement_form(machine.state));
    // A text object's string 0 holds its text rather than a shape string, so drawing starts at
    // string 1.
    int first = object.kind == "W" ? 1 : 0;
    for (int i = first; i <= object.string_count; ++i)
        draw_shape(machine, object.strings[i]);
}

void fill_paint_points(Machine& machine, int k) {
    const ProgramState& state = machine.state;
    for (int i = 1; i <= state.current_object.paint_point_count; ++i) {
        PaintPoint point = paint_point(state.point_list, i);
        int seed_x = state.chosen_point.x + product16(point.offset_x, k);
        int seed_y = state.chosen_point.y + product16(point.offset_y, k);
        // Each seed is the origin plus the scaled offset: offset (3, -2) with k 2 seeds at origin
        // + (6, -4).
        machine.display.flood_fill(seed_x, seed_y, point.colour, state.current_colour);
    }
}

}  // namespace

// Written into one string, as each object is drawn.
std::string object_placement_form(const ProgramState& state) {
    std::string form;
    form.reserve(32);
    form += "BM";
    append_decimal_text(form, state.chosen_point.x);
    form += ',';
    append_decimal_text(form, state.chosen_point.y);
    form += 'C';
    append_decimal_text(form, state.current_colour);
    form += 'S';
    append_decimal_text(form, state.current_object.scale_field);
    return form;
}

void draw_object(Machine& machine) {
    apply_colours_on_change(machine);
    int k = size_factor(machine.state.current_object.scale_field);
    if (machine.state.current_object.kind == "E") {
        draw_ellipse_object(machine, k);
    } else {
        draw_outline(machine);
    }
    fill_paint_points(machine, k);
}

void draw_object_within_limits(Machine& machine) {
    ProgramState& state = machine.state;
    state.chosen_point.x = std::min(state.chosen_point.x, state.arrow_limits.x);
    state.chosen_point.y = std::min(state.chosen_point.y, state.arrow_limits.y);
    draw_object(machine);
}

}  // namespace dova
