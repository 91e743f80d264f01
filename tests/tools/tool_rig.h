// A machine for the drawing tools' tests: keys and light-pen points from
// queues, the working file on drive A, and a record of the text screen the
// user was reading each time a key was asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace dova::testing {

// Keys from a queue; before each key is handed out, notes the text screen
// then shown (the monochrome one with two displays).
class ScreenWatchingInput : public QueuedInput {
public:
    explicit ScreenWatchingInput(const Adapter& adapter) : adapter_(adapter) {}
    std::vector<TextGrid> screens;
    // Called with the screen before each key is handed out, to act between keys.
    std::function<void(const TextGrid&)> on_read;
    std::optional<Key> read_key() override;

private:
    const Adapter& adapter_;
};

struct ToolRig {
    TestMachine t;
    ScreenWatchingInput input{t.adapter};
    Machine machine{t.state, t.display, input, t.files, t.printer, t.serial};
    ProgramState& state = t.state;
    CurrentObject& object = t.state.current_object;

    // One colour display showing text, palette 0, background 9, light pen on.
    ToolRig();
    void use_two_displays();

    // Puts the arrow tip at (x, y) with the light pen, then types key.
    void point(Point at, char key);
    // Types an answer and Enter.
    void answer(const std::string& text);
    void esc() { input.press(Key::character(27)); }

    std::string working_file() const { return t.root.read_file('A', "DOVAT.GRF"); }
    bool working_file_exists() const;
    // Whether some screen seen at a key read showed text at (row, column).
    bool was_shown(int row, int column, const std::string& text) const;
    // The last screen seen at a key read.
    const TextGrid& last_screen() const { return input.screens.back(); }
};

}  // namespace dova::testing
