/*
 * Flips the display between text and graphics by state.screen_state: on one colour display states
 * 1 and 2 alternate, each switch selecting the other screen. With two displays (state 0) the state
 * stays 0 and the equipment byte's display bits decide which adapter becomes active. The graphics
 * side records the colours it applied, and the text side may first capture the graphics screen for
 * put_back_screen_snapshot.
 */
#include "shell/screen_switch.h"

namespace dova {

namespace {

constexpr int two_displays = 0;
constexpr int text_shown = 1;
constexpr int graphics_shown = 2;

// The colours put on the screen become the applied ones, so that the next
// object drawn compares its own colours with what the screen really shows.
void show_graphics(Machine& machine) {
    ProgramState& state = machine.state;
    Display& display = machine.display;
    display.select_graphics_screen();
    display.set_graphics_colours(state.background_colour, state.palette);
    state.applied_background_colour = state.background_colour;
    state.applied_palette = state.palette;
}

// The capture is taken while the graphics screen is still selected, and the request is cleared so
// that only one switch saves it.
void show_text(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.snapshot_request != 0) {
        state.screen_snapshot =
            machine.display.save_rectangle(0, 0, screen_width_px - 1, screen_height_px - 1);
        state.snapshot_request = 0;
    }
    machine.display.select_text_screen(80);
}

// Only the display bits of the equipment byte change. A monochrome adapter that is active hands
// over to the colour display showing graphics; otherwise the monochrome display comes back with
// the text side.
void swap_active_display(Machine& machine) {
    Display& display = machine.display;
    const std::uint8_t byte = display.equipment_byte();
    const auto other_bits = static_cast<std::uint8_t>(byte & ~equipment_display_mask);
    if ((byte & equipment_display_mask) == equipment_monochrome) {
        display.set_equipment_byte(other_bits | equipment_colour80);
        show_graphics(machine);
    } else {
        display.set_equipment_byte(other_bits | equipment_monochrome);
        show_text(machine);
    }
}

}  // namespace

void put_back_screen_snapshot(Machine& machine) {
    const ProgramState& state = machine.state;
    // This is skipped when there are no objects yet or no snapshot was taken, so an empty image
    // never replaces the screen.
    if (state.object_count != 0 && !state.screen_snapshot.empty()) {
        machine.display.put_image(0, 0, state.screen_snapshot, PutMode::replace);
    }
}

void switch_screens(Machine& machine) {
    ProgramState& state = machine.state;
    switch (state.screen_state) {
        case text_shown:
            state.screen_state = graphics_shown;
            show_graphics(machine);
            break;
        case graphics_shown:
            state.screen_state = text_shown;
            show_text(machine);
            break;
        case two_displays:
            swap_active_display(machine);
            break;
        default:
            break;
    }
}

}  // namespace dova
