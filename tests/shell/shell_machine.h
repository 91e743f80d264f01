// A whole Machine for the shell's tests, like the shared test machine but with
// a beeper that remembers what row 2 showed at each beep (the error trap's
// messages are often cleared again before a test can look) and that can be
// made to fail. Also small helpers to build the library diskette files the
// start-up needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "shell/machine.h"
#include "shell/program_state.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova::testing {

class BeepRecorder : public DisplayEvents {
public:
    explicit BeepRecorder(const Adapter& adapter) : adapter_(adapter) {}
    std::vector<std::string> row2_at_beep;  // row 2 of the active display, one entry per beep
    int fail_on_beep = 0;                   // a code to throw from the next beep
    void beep() override;
    void mode_changed(VideoMode, bool) override {}

private:
    const Adapter& adapter_;
};

struct ShellMachine {
    TempRoot root;
    ProgramState state;
    Adapter adapter;
    BeepRecorder events{adapter};
    Display display{adapter, events};
    QueuedInput input;
    DosFiles files;
    RecordingPrinter printer;
    RecordingSerial serial;
    Machine machine{state, display, input, files, printer, serial};

    ShellMachine();
    int beeps() const { return static_cast<int>(events.row2_at_beep.size()); }
    // The display the text goes to: the monochrome one when it is active.
    const TextGrid& text() const;
    void type(std::string_view keys) { input.type(keys); }
    void press(Key key) { input.press(key); }
};

inline constexpr Key enter_key = Key::character(13);
inline constexpr Key esc_key = Key::character(27);
inline constexpr Key backspace_key = Key::character(8);

// Record 1 of a library file: the group table, the 80 kept bytes, and then the
// five configuration characters, the rest blanks.
Record configuration_record(const std::vector<int>& groups, std::string_view configuration);
// The record with its group count written as given (also counts the table cannot hold).
void set_group_count(Record& record, int count);
void put_library_file(const TempRoot& root, const Record& record_1);
Record read_record_1(const TempRoot& root);

// A title picture with a few known pixels, and its graphics memory.
GraphicsMemory title_picture_memory();
void put_title_picture(ShellMachine& shell);

}  // namespace dova::testing
