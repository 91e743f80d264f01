// The arrow loop draws the moving image by exclusive-or at the arrow
// position, then polls the keyboard without waiting. Keypad moves only change
// the arrow position; the image is erased and drawn again once no key is
// waiting, so moves typed ahead are shown in one redraw. The arrow turns away
// from the left and top edges so that its tip can reach every pixel.
#include "editor/arrow.h"

#include <algorithm>

#include "editor/tool_title.h"
#include "platform/decimal_text.h"
#include "shell/instructions.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "tools/shape_interpreter.h"

namespace dova {

namespace {

// The image is 5 by 5 pixels with its tip in one corner, so the tip lies 4 pixels from the
// opposite corner in x and in y; tip_offset_px converts between the drawn position (top-left) and
// the tip.
constexpr int arrow_size_px = 5;
constexpr int tip_offset_px = arrow_size_px - 1;
// Digit keys move 10 pixels a press and cursor-pad keys 1. The joystick's offset from its centre
// is divided by 5 with truncation, so offsets of -4..4 give no move.
constexpr int fast_step = 10;
constexpr int joystick_dead_zone_divisor = 5;
constexpr std::uint8_t escape = 27;
constexpr std::uint8_t colour_key_result = '0';
constexpr int screen_width = 320;
constexpr int screen_height = 200;

// Arrow rows as drawn: X a pixel of colour 3, '.' colour 0.
constexpr std::array<std::array<const char*, arrow_size_px>, 4> arrow_rows = {{
    {"XXXX.", "XX...", "X.X..", "X..X.", "....X"},  // 1 up-left
    {".XXXX", "...XX", "..X.X", ".X..X", "X...."},  // 2 up-right
    {"....X", "X..X.", "X.X..", "XX...", "XXXX."},  // 3 down-left
    {"X....", ".X..X", "..X.X", "...XX", ".XXXX"},  // 4 down-right
}};

// Orientations 1 and 3 have the tip in column 0 of the image, so the tip's x is the arrow
// position's x; for 2 and 4 it is x + 4. Rows work the same way for tip_on_top.
bool tip_on_left(int orientation) {
    return orientation == 1 || orientation == 3;
}

bool tip_on_top(int orientation) {
    return orientation == 1 || orientation == 2;
}

struct Direction {
    int dx;
    int dy;
};

// Keypad layout: 7 8 9 / 4 5 6 / 1 2 3.
Direction keypad_direction(int digit) {
    // Screen y grows downwards, so 8 (up) gives dy = -1; 0 and 5 give no move. The digit must lie
    // in 0..9.
    constexpr std::array<Direction, 10> directions = {{
        {0, 0},
        {-1, 1},
        {0, 1},
        {1, 1},
        {-1, 0},
        {0, 0},
        {1, 0},
        {-1, -1},
        {0, -1},
        {1, -1},
    }};
    return directions[static_cast<std::size_t>(digit)];
}

// The keypad digit of a cursor-pad scan code (Home 71 .. PgDn 81).
int digit_of_scan(std::uint8_t scan) {
    switch (scan) {
        case scan_code::home:
            return 7;
        case scan_code::up:
            return 8;
        case scan_code::page_up:
            return 9;
        case scan_code::left:
            return 4;
        case scan_code::right:
            return 6;
        case scan_code::end:
            return 1;
        case scan_code::down:
            return 2;
        case scan_code::page_down:
            return 3;
        // Codes inside Home..PgDn that are not listed, such as the keypad centre, give 5, which
        // sets a pending move of zero.
        default:
            return 5;
    }
}

// Only the position changes here, unclamped; the pending flag makes on_idle ask for a redraw once
// no key waits, and the redraw clamps.
void move_arrow(ProgramState& state, int digit, int step) {
    const Direction direction = keypad_direction(digit);
    state.arrow_step = step;
    state.arrow_position.x += direction.dx * step;
    state.arrow_position.y += direction.dy * step;
    state.move_pending_flag = 1;
}

// With exclusive-or, a second put at the same point erases the first, which is why redraw keeps
// the drawn point in chosen_point.
void put_moving_image(Machine& machine, Point at) {
    machine.display.put_image(at.x, at.y, machine.state.moving_image, PutMode::exclusive_or);
}

// Points the arrow down-right wherever there is room, away from the left and
// top edges otherwise, keeping its tip where it is.
void orient_arrow(ProgramState& state) {
    const int old = state.arrow_orientation;
    Point& at = state.arrow_position;
    // qx, qy are the top-left of a down-right arrow with the same tip: with a left tip the tip is
    // at at.x, so that arrow starts 4 further left; with a right tip it starts at at.x.
    const int qx = tip_on_left(old) ? at.x - tip_offset_px : at.x;
    const int qy = tip_on_top(old) ? at.y - tip_offset_px : at.y;
    // A negative qx or qy means the down-right arrow would leave the screen, so the tip turns left
    // or up. Example: orientation 4 moved to at = (-2, 46) gives qx = -2, qy = 46 and chosen 3;
    // at.x becomes 2 and the tip stays at x = 2.
    const int chosen = qy < 0 ? (qx < 0 ? 1 : 2) : (qx < 0 ? 3 : 4);
    if (!tip_on_left(old) && tip_on_left(chosen)) at.x += tip_offset_px;
    if (tip_on_left(old) && !tip_on_left(chosen)) at.x -= tip_offset_px;
    if (!tip_on_top(old) && tip_on_top(chosen)) at.y += tip_offset_px;
    if (tip_on_top(old) && !tip_on_top(chosen)) at.y -= tip_offset_px;
    // A new image is built only when the orientation changes.
    if (chosen != old) {
        state.arrow_orientation = chosen;
        state.moving_image = arrow_image(chosen);
    }
}

// Loop steps 1 to 4: erase, orient, clamp, draw.
void redraw(Machine& machine) {
    ProgramState& state = machine.state;
    // The old image is erased before orient_arrow may replace it; erasing afterwards with a
    // different image would leave pixels behind.
    if (state.arrow_drawn_flag != 0) put_moving_image(machine, state.chosen_point);
    // Orientation 0 marks an object image, which is never turned.
    if (state.arrow_orientation != arrow_orientation_object) orient_arrow(state);
    // With limits 315, 195 the 5-pixel arrow ends at 319, 199; a right tip at 315 + 4 reaches
    // column 319 and a left tip reaches column 0. max keeps the upper bound from falling below 0,
    // as std::clamp requires.
    state.arrow_position.x = std::clamp(state.arrow_position.x, 0, std::max(0, state.arrow_limits.x));
    state.arrow_position.y = std::clamp(state.arrow_position.y, 0, std::max(0, state.arrow_limits.y));
    put_moving_image(machine, state.arrow_position);
    // chosen_point records where the image now lies, so the next erase lands exactly on it.
    state.chosen_point = state.arrow_position;
    state.arrow_drawn_flag = 1;
    state.move_pending_flag = 0;
}

void apply_colours(Machine& machine) {
    ProgramState& state = machine.state;
    machine.display.set_graphics_colours(state.background_colour, state.palette);
    // The applied values record what the display was last given.
    state.applied_background_colour = state.background_colour;
    state.applied_palette = state.palette;
}

// F1 on one display: the instructions on the text screen until Esc, then the
// picture exactly as it was. The moving image is kept aside meanwhile, so the
// arrow or object image goes on moving unchanged afterwards.
void instruction_screen(Machine& machine) {
    ProgramState& state = machine.state;
    ImageArray moving_image = std::move(state.moving_image);
    // The saved rectangle includes the image drawn at chosen_point, so once it is put back the
    // redraw that follows erases that image correctly.
    const ImageArray screen = machine.display.save_rectangle(0, 0, screen_width - 1, screen_height - 1);
    switch_screens(machine);
    show_instructions(machine);
    for (;;) {
        const Key key = wait_for_key(machine);
        // Only a plain Esc returns; every other key is read and dropped.
        if (!key.extended && key.code == escape) break;
    }
    switch_screens(machine);
    machine.display.put_image(0, 0, screen, PutMode::replace);
    state.moving_image = std::move(moving_image);
    // Once the picture is back, the current colour is sent to the shape interpreter as a C
    // command.
    draw_shape(machine, "C" + decimal_text(state.current_colour));
}

// keep_polling reads the next key without redrawing, redraw goes back to the top of the arrow
// loop, and leave ends the loop with the image drawn.
enum class Outcome { keep_polling, redraw, leave };

Outcome on_character(Machine& machine) {
    ProgramState& state = machine.state;
    // translate_key runs first, so the Esc test and the comparisons below see the translated key.
    translate_key(state);
    const std::uint8_t c = state.last_key.code;
    if (state.esc_flag != 0) return Outcome::leave;
    // '5' passes this test and moves nothing, but it still requests a redraw.
    if (c >= '1' && c <= '9') {
        move_arrow(state, c - '0', fast_step);
        return Outcome::keep_polling;
    }
    // With the lowercase flag clear, a and b arrive here as capitals already.
    if (c == 'A') {
        // The palette alternates between 0 and 1.
        state.palette = 1 - state.palette;
        apply_colours(machine);
        return Outcome::keep_polling;
    }
    if (c == 'B') {
        // The background cycles through 0..15, with 15 going back to 0.
        state.background_colour = (state.background_colour + 1) % 16;
        apply_colours(machine);
        return Outcome::keep_polling;
    }
    // Any other character ends the loop; the caller reads it from last_key.
    return Outcome::leave;
}

Outcome on_extended(Machine& machine) {
    ProgramState& state = machine.state;
    const std::uint8_t scan = state.last_key.code;
    // F1 is acted on only when screen_state is nonzero; otherwise it matches no test below and is
    // ignored.
    if (scan == scan_code::f1 && state.screen_state != 0) {
        instruction_screen(machine);
        return Outcome::redraw;
    }
    if (scan >= scan_code::home && scan <= scan_code::page_down) {
        move_arrow(state, digit_of_scan(scan), 1);
        return Outcome::keep_polling;
    }
    // Alt-0 and the three codes from Alt-1 up are colour keys; Alt-2, for example, gives colour 2.
    if (scan == scan_code::alt_0 || (scan >= scan_code::alt_1 && scan < scan_code::alt_1 + 3)) {
        state.current_colour = scan == scan_code::alt_0 ? 0 : scan - scan_code::alt_1 + 1;
        // last_key becomes the character '0', so callers see the same key whichever Alt key chose
        // the colour.
        state.last_key = Key::character(colour_key_result);
        return Outcome::leave;
    }
    return Outcome::keep_polling;
}

// No key waiting: draw moves typed ahead, then follow the light pen and the
// joystick when they are configured.
Outcome on_idle(Machine& machine) {
    ProgramState& state = machine.state;
    // Moves typed ahead are drawn only once no key is waiting, all in one redraw.
    if (state.move_pending_flag != 0) return Outcome::redraw;
    if (state.light_pen_flag != 0) {
        if (const std::optional<PenPress> press = machine.input.light_pen_query()) {
            state.arrow_position = {press->x, press->y};
            // A pen press at the drawn point asks for no redraw, and the joystick is checked next.
            if (state.arrow_position != state.chosen_point) return Outcome::redraw;
        }
    }
    if (state.joystick_flag != 0) {
        const JoystickPosition stick = machine.input.joystick();
        // Example: with centre 100, a reading of 112 gives dx = 2, and readings 96..104 give 0.
        const int dx = (stick.x - state.joystick_centre.x) / joystick_dead_zone_divisor;
        const int dy = (stick.y - state.joystick_centre.y) / joystick_dead_zone_divisor;
        if (dx != 0 || dy != 0) {
            state.arrow_position.x += dx;
            state.arrow_position.y += dy;
            // The pause between joystick steps is the front end's: a key poll
            // that finds nothing sleeps briefly while a joystick is attached.
            return Outcome::redraw;
        }
    }
    return Outcome::keep_polling;
}

Outcome poll_once(Machine& machine) {
    const std::optional<Key> key = machine.input.read_key();
    if (!key) return on_idle(machine);
    // last_key is set before the handlers run, because they read it from the state.
    machine.state.last_key = *key;
    return key->extended ? on_extended(machine) : on_character(machine);
}

void fill_line(ProgramState& state, int index, std::string text) {
    state.instruction_lines[static_cast<std::size_t>(index)] = std::move(text);
}

}  // namespace

ImageArray arrow_image(int orientation) {
    // Orientations outside 1..4 are clamped, so 5 (unchosen) draws as 4 and 0 draws as 1.
    const auto& rows = arrow_rows[static_cast<std::size_t>(std::clamp(orientation, 1, 4) - 1)];
    // The header holds the width as 10 bits (5 pixels at 2 bits each) and the height as 5, each as
    // a low byte then a high byte; two bytes per row follow.
    ImageArray image = {2 * arrow_size_px, 0, arrow_size_px, 0};
    for (const char* row : rows) {
        std::uint8_t bytes[2] = {0, 0};
        for (int i = 0; i < arrow_size_px; ++i) {
            // Four pixels fit in a byte, with the leftmost in the top two bits; the shifted 0xC0
            // sets both bits, giving colour 3. Pixel 4 lands in bytes[1] as 0xC0, and pixel 1 in
            // bytes[0] as 0x30.
            if (row[i] == 'X') bytes[i / 4] |= static_cast<std::uint8_t>(0xC0 >> (2 * (i % 4)));
        }
        image.push_back(bytes[0]);
        image.push_back(bytes[1]);
    }
    return image;
}

void arrow_loop(Machine& machine) {
    for (;;) {
        // Each pass redraws once, then the inner loop polls until a key asks for a redraw or ends
        // the loop.
        redraw(machine);
        Outcome outcome = Outcome::keep_polling;
        while (outcome == Outcome::keep_polling)
            outcome = poll_once(machine);
        if (outcome == Outcome::leave) return;
    }
}

void take_a_point(Machine& machine) {
    ProgramState& state = machine.state;
    state.moving_image = arrow_image(4);
    state.arrow_limits = arrow_limits_of_arrow;
    // Orientation 5 matches none of 1..4, so the first redraw always picks an orientation and
    // builds the image.
    state.arrow_orientation = arrow_orientation_unchosen;
    // Nothing is drawn yet, so the first redraw must not erase.
    state.arrow_drawn_flag = 0;
    arrow_loop(machine);
    // A second exclusive-or put at chosen_point removes the arrow from the picture.
    put_moving_image(machine, state.chosen_point);
    state.arrow_drawn_flag = 0;
    const int orientation = state.arrow_orientation;
    Point tip = state.chosen_point;
    // For a right or lower tip, the tip lies 4 past the drawn position. Example: orientation 4
    // drawn at (100, 50) gives the tip (104, 54).
    if (!tip_on_left(orientation)) tip.x += tip_offset_px;
    if (!tip_on_top(orientation)) tip.y += tip_offset_px;
    state.chosen_point = tip;
    // tip - (4, 4) is where a down-right arrow with that tip is drawn, which fits the unchosen
    // orientation the next take_a_point starts with.
    state.arrow_position = {tip.x - tip_offset_px, tip.y - tip_offset_px};
}

void start_a_tool(Machine& machine) {
    ProgramState& state = machine.state;
    switch_screens(machine);
    // The arrow starts mid-screen, and the picture is put back after the switch to graphics.
    state.arrow_position = {160, 100};
    put_back_screen_snapshot(machine);
    for (;;) {
        take_a_point(machine);
        if (state.esc_flag != 0) return;
        // Extended keys count as 0, so they match none of the letters and another point is taken.
        const std::uint8_t key = state.last_key.extended ? 0 : state.last_key.code;
        if (state.current_tool == tool::edit) {
            if (key == 'M' || key == 'C') return;
        } else if (key == 'D') {
            mark_a_point(machine);
            // The flag is cleared so that a later redraw does not exclusive-or the mark away at
            // chosen_point.
            state.arrow_drawn_flag = 0;
            return;
        }
    }
}

void end_a_tool(Machine& machine) {
    switch_screens(machine);
    clear_tool_title(machine);
    // The key is cleared so that a caller does not act again on the key that ended the tool.
    machine.state.last_key = Key{};
    machine.state.current_object.paint_point_count = 0;
}

void mark_a_point(Machine& machine) {
    // The image is two bits wide and one row high, one pixel of colour 3; a second mark at the
    // same point erases it.
    machine.state.moving_image = {2, 0, 1, 0, 0xC0};
    put_moving_image(machine, machine.state.chosen_point);
}

void colour_instructions(ProgramState& state) {
    // Palette 1 names colours 1..3 cyan, magenta and white, and palette 0 names them green, red
    // and brown. Lines from 11 on are left to the caller.
    const bool palette_1 = state.palette == 1;
    fill_line(state, 0, "        Use the numeric keypad to move the object on the");
    fill_line(state, 1, "        graphics screen and press the");
    fill_line(state, 2, "");
    fill_line(state, 3, "        Alt 0 key to select color 0 (background)");
    fill_line(state, 4,
              std::string("        Alt 1 key to select color 1 (") + (palette_1 ? "cyan)" : "green)"));
    fill_line(state, 5,
              std::string("        Alt 2 key to select color 2 (") + (palette_1 ? "magenta)" : "red)"));
    fill_line(state, 6,
              std::string("        Alt 3 key to select color 3 (") + (palette_1 ? "white)" : "brown)"));
    fill_line(state, 7, "        A key to change palette");
    fill_line(state, 8, "        B key to change background color");
    fill_line(state, 9, "        D key to scale down");
    fill_line(state, 10, "        U key to scale up");
}

}  // namespace dova
