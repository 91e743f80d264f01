/*
 * Records the text screen at every key read and gives the tests short ways to queue answers, Esc
 * and light-pen points. It also lets them look at the working file on drive A and at the recorded
 * screens.
 */
#include "tests/tools/tool_rig.h"

#include <algorithm>
#include <filesystem>

#include "editor/keypad_diagram.h"
#include "platform/render.h"
#include "tests/support/text_grid.h"

namespace dova::testing {

std::optional<Key> ScreenWatchingInput::read_key() {
    // The screen is captured before the queued key is taken, so it shows what was on display when
    // the tool asked. on_read then gets a chance to act before this read takes its key.
    screens.push_back(shown_text(adapter_));
    if (on_read) on_read(screens.back());
    return QueuedInput::read_key();
}

ToolRig::ToolRig() {
    state.screen_state = 1;
    state.palette = 0;
    state.background_colour = 9;
    state.light_pen_flag = 1;
    input.pen_events_on = true;
    build_keypad_diagram(state);  // as the function-key menu does before any tool runs
}

void ToolRig::use_two_displays() {
    t.adapter.two_displays = true;
    t.display.set_equipment_byte(equipment_monochrome);
    state.screen_state = 0;
}

void ToolRig::point(Point at, char key) {
    // The press goes 4 pixels left of and above `at`, which is what puts the arrow tip at `at`;
    // the key is typed after the idle step.
    input.pen_presses.push_back({at.x - 4, at.y - 4});
    input.idle();
    input.type(std::string(1, key));
}

void ToolRig::answer(const std::string& text) {
    input.type(text);
    // Enter is character 13.
    input.press(Key::character(13));
}

bool ToolRig::working_file_exists() const {
    return std::filesystem::exists(t.root.path() / "A" / "DOVAT.GRF");
}

bool ToolRig::was_shown(int row, int column, const std::string& text) const {
    return std::any_of(input.screens.begin(), input.screens.end(), [&](const TextGrid& screen) {
        return text_at(screen, row, column, static_cast<int>(text.size())) == text;
    });
}

}  // namespace dova::testing
