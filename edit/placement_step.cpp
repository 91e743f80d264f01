// The placement step draws the object once on a clear screen, captures it as
// the moving image and puts the picture back from the screen snapshot; the
// arrow loop then drags the image by exclusive-or. The object is drawn again
// only when it changes (colour, scale, flip, paint), never while it moves.
#include "edit/placement_step.h"

#include <algorithm>
#include <span>

#include "edit/flip_rewrite.h"
#include "editor/arrow.h"
#include "graph/current_object.h"
#include "graph/draw_object.h"
#include "graph/graph_file.h"
#include "platform/decimal_text.h"
#include "platform/failure.h"
#include "shell/instructions.h"
#include "shell/screen_switch.h"

namespace dova {

namespace {

constexpr int screen_right_px = 319;
constexpr int screen_bottom_px = 199;
constexpr int no_size_scale = 999;
// Scale fields go in steps of 4; shape strings scale by at most 255.
constexpr int largest_shape_scale = 252;
constexpr int scale_step = 4;
constexpr int first_free_line = 11;
constexpr int two_displays = 0;

enum class Next { move, redraw, rescale, restart, end };

void set_line(ProgramState& state, int index, std::string text) {
    state.instruction_lines[static_cast<std::size_t>(index)] = std::move(text);
}

// The instruction lines of the step; a text object's caller filled 0..10.
void fill_instructions(ProgramState& state, bool text_object) {
    int next = first_free_line;
    if (!text_object) {
        colour_instructions(state);
        if (state.current_tool != tool::box) set_line(state, next++, "        F key to flip");
        set_line(state, next++, "        P key to paint");
        set_line(state, next++, "        N key to unpaint");
    }
    set_line(state, next, "        W key to write the object onto your temporary graph file");
    state.last_instruction_line = next;
}

int scaled(int size, const CurrentObject& object) {
    return size * size_factor(object.scale_field);
}

// An object larger than the screen (only a graph file made elsewhere holds
// one) keeps its origin at 0 and shows what fits.
void set_limits(ProgramState& state) {
    const CurrentObject& object = state.current_object;
    state.arrow_limits = {std::clamp(screen_right_px - scaled(object.width, object), 0, screen_right_px),
                          std::clamp(screen_bottom_px - scaled(object.height, object), 0, screen_bottom_px)};
}

void flip_object(ProgramState& state) {
    CurrentObject& object = state.current_object;
    object.strings[0] = object.strings[0].empty() ? "BR" + decimal_text(object.width) : std::string();
    for (int k = 1; k <= object.paint_point_count; ++k) {
        PaintPoint point = paint_point(state.point_list, k);
        point.offset_x = object.width - point.offset_x;
        set_paint_point(state.point_list, k, point);
    }
    flip_rewrite(std::span(object.strings).subspan(1, static_cast<std::size_t>(object.string_count)));
}

// Instruction lines for choosing a paint point: the arrow and the colour keys.
void paint_instructions(ProgramState& state) {
    std::string& first = state.instruction_lines[0];
    first.replace(43, 6, "arrow ");
    set_line(state, 1, "        graphics screen so that it is inside the object, press the");
    set_line(state, 7, "");
    set_line(state, 8, "");
    state.last_instruction_line = 6;
}

// P: one paint point, chosen with the arrow inside the object and a colour key.
void paint_mode(Machine& machine) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    paint_instructions(state);
    if (state.screen_state == two_displays) {
        switch_screens(machine);
        show_instructions(machine);
        switch_screens(machine);
        put_back_screen_snapshot(machine);
    }
    draw_object_within_limits(machine);
    const Point origin = state.chosen_point;
    const int object_colour = state.current_colour;
    const int k = size_factor(object.scale_field);
    if (k == 0) throw Failure(code::division_by_zero);  // scale 1: no paint offset can be stored
    state.arrow_position = {origin.x + scaled(object.width, object) / 2,
                            origin.y + scaled(object.height, object) / 2};
    for (;;) {
        take_a_point(machine);
        if (state.esc_flag != 0) {
            state.esc_flag = 0;
            break;
        }
        if (state.last_key == Key::character('0')) {
            if (object.paint_point_count < max_paint_points) {
                ++object.paint_point_count;
                set_paint_point(state.point_list, object.paint_point_count,
                                {state.current_colour, (state.chosen_point.x - origin.x) / k,
                                 (state.chosen_point.y - origin.y) / k});
            }
            state.current_colour = object_colour;
            break;
        }
    }
    state.chosen_point = origin;
    switch_screens(machine);
}

// Esc drops the object; with two displays the picture is shown without it.
void drop_object(Machine& machine) {
    machine.state.esc_flag = 0;
    if (machine.state.screen_state == two_displays) {
        machine.display.clear_screen();
        put_back_screen_snapshot(machine);
    }
}

Next on_key(Machine& machine, bool text_object, int largest) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    if (state.esc_flag != 0) {
        drop_object(machine);
        return Next::end;
    }
    const char key = state.last_key.extended ? '\0' : static_cast<char>(state.last_key.code);
    switch (key) {
        case '0':
            return Next::redraw;
        case 'U':
            if (object.scale_field + scale_step > largest) return Next::move;
            object.scale_field += scale_step;
            return Next::rescale;
        case 'D':
            if (object.scale_field <= scale_step) return Next::move;
            object.scale_field -= scale_step;
            return Next::rescale;
        case 'W':
            write_object(machine);
            state.chosen_point.y += object.height;
            return Next::end;
        default:
            break;
    }
    // A text object (also one moved or copied by EDIT) has no outline to flip or paint.
    if (text_object || object.kind == "W") return Next::move;
    if (key == 'P') {
        paint_mode(machine);
        return Next::restart;
    }
    if (key == 'N' && object.paint_point_count > 0) {
        --object.paint_point_count;
        return Next::redraw;
    }
    if (key == 'F' && state.current_tool != tool::box) {
        flip_object(state);
        return Next::redraw;
    }
    return Next::move;
}

// One pass from the instruction lines to W, Esc or P (which starts it over).
Next place(Machine& machine, bool text_object) {
    ProgramState& state = machine.state;
    fill_instructions(state, text_object);
    show_instructions_if_two_displays(machine);
    switch_screens(machine);
    state.arrow_position = state.chosen_point;
    const int largest = largest_scale(state.current_object);
    Next next = Next::rescale;
    for (;;) {
        if (next == Next::rescale) set_limits(state);
        if (next == Next::rescale || next == Next::redraw) redraw_and_capture(machine);
        arrow_loop(machine);
        next = on_key(machine, text_object, largest);
        if (next == Next::end || next == Next::restart) return next;
    }
}

void run_placement(Machine& machine, bool text_object) {
    while (place(machine, text_object) == Next::restart) {
    }
    end_a_tool(machine);
}

}  // namespace

void redraw_and_capture(Machine& machine) {
    ProgramState& state = machine.state;
    const CurrentObject& object = state.current_object;
    machine.display.clear_screen();
    // The arrow keeps the image inside the screen; an origin left of or above
    // it (from a graph file) starts at the edge, where the image can be taken.
    state.chosen_point.x = std::max(0, state.chosen_point.x);
    state.chosen_point.y = std::max(0, state.chosen_point.y);
    draw_object_within_limits(machine);
    const Point origin = state.chosen_point;
    state.object_extent = {std::clamp(scaled(object.width, object), 0, screen_right_px - origin.x),
                           std::clamp(scaled(object.height, object), 0, screen_bottom_px - origin.y)};
    state.moving_image = machine.display.save_rectangle(origin.x, origin.y, origin.x + state.object_extent.x,
                                                        origin.y + state.object_extent.y);
    state.arrow_orientation = arrow_orientation_object;
    if (state.object_count != 0) {
        put_back_screen_snapshot(machine);
        state.arrow_drawn_flag = 0;
    } else {
        state.arrow_drawn_flag = 1;
    }
}

int largest_scale(const CurrentObject& object) {
    const int by_width = object.width == 0 ? no_size_scale : 1276 / object.width;
    const int by_height = object.height == 0 ? no_size_scale : 796 / object.height;
    const int largest = std::min(by_width, by_height);
    return object.kind == "E" ? largest : std::min(largest, largest_shape_scale);
}

void placement_step(Machine& machine) {
    run_placement(machine, false);
}

void placement_step_for_text(Machine& machine) {
    run_placement(machine, true);
}

}  // namespace dova
