// F3: the picture on the graphics screen saved as a screen picture file, the
// graphics memory byte for byte, under data drive + the name typed (".BAS"
// added to a name without a period).
#include "graph/picture_save.h"

#include "platform/failure.h"
#include "platform/picture_file.h"
#include "shell/error_trap.h"
#include "shell/line_entry.h"
#include "shell/screen_switch.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int name_limit = 12;
constexpr int two_displays = 0;

// Asks until a name is typed; false for Esc. After an empty entry the prompt
// comes again where the line entry left the cursor.
bool enter_picture_name(Machine& machine) {
    ProgramState& state = machine.state;
    for (;;) {
        machine.display.print("Enter file name: ");
        state.entry_limit = name_limit;
        line_entry(machine);
        if (state.esc_flag != 0) return false;
        if (!state.entered_text.empty()) return true;
    }
}

// With one display the graphics memory holds the picture only once the
// screen snapshot is back on the graphics screen.
void save_graphics_memory(Machine& machine) {
    ProgramState& state = machine.state;
    const bool one_display = state.screen_state != two_displays;
    if (one_display) {
        switch_screens(machine);
        put_back_screen_snapshot(machine);
    }
    save_picture(machine.files, state.data_drive + state.entered_text,
                 machine.display.adapter().colour.memory);
    if (one_display) switch_screens(machine);
}

}  // namespace

void save_screen_picture(Machine& machine) {
    if (machine.state.object_count == 0) return;
    show_title_screen(machine);
    for (;;) {
        if (!enter_picture_name(machine)) return;
        try {
            at_place(Place::picture_save, [&] { save_graphics_memory(machine); });
            return;
        } catch (const Failure& failure) {
            if (error_trap(machine, failure) != Resume::picture_name_prompt) unexpected_resume(failure);
        }
    }
}

}  // namespace dova
