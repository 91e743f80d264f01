// The function-key menu: its table, the keys it ignores, and the help pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "disk/bundled_diskette.h"
#include "editor/keypad_diagram.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "platform/headless/cp437_unicode.h"
#include "tests/editor/editor_rig.h"

namespace dova::testing {
namespace {

// The sixteen expected rows of the menu on text rows 3 to 18, as UTF-8 with trailing blanks
// trimmed.
const std::vector<std::string> menu = {
    "┌───────┬───────┐", "│ HELP  │ PRINT │   Press a function key to select an option.",
    "│  F1   │  F2   │", "├───────┼───────┤",
    "│ BSAVE │ FILE  │", "│  F3   │  F4   │",
    "├───────┼───────┤", "│ LINES │ TEXT  │",
    "│  F5   │  F6   │", "├───────┼───────┤",
    "│SYMBOLS│  BOX  │", "│  F7   │  F8   │",
    "├───────┼───────┤", "│ GEOM  │ EDIT  │",
    "│  F9   │  F10  │", "└───────┴───────┘",
};

void expect_menu(const EditorRig& rig) {
    for (std::size_t i = 0; i < menu.size(); ++i)
        EXPECT_EQ(rig.row_utf8(3 + static_cast<int>(i)), menu[i]) << "row " << 3 + i;
}

// The menu clears the Esc flag and the paint-point count of the current object. It leaves the
// cursor at the start of row 19 and shows the count of objects written.
TEST(FunctionKeyMenu, ShowsTheTableWithTheObjectCountAndNoPaintPoints) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.write_as_tool(0);
    rig.write_as_tool(1);
    rig.state.current_object.paint_point_count = 7;
    rig.state.esc_flag = 1;
    EXPECT_FALSE(rig.run_menu());

    expect_menu(rig);
    EXPECT_EQ(rig.row_utf8(19), "");
    EXPECT_EQ(rig.text().row, 19);
    EXPECT_EQ(rig.text().column, 1);
    EXPECT_EQ(text_at(rig.text(), 1, 26, 4), "DOVA");
    EXPECT_EQ(row_text(rig.text(), 25).substr(0, 25), "Press the Esc key to Exit");
    EXPECT_EQ(text_at(rig.text(), 25, 62, 19), "Object count = 2   ");
    EXPECT_EQ(rig.state.current_object.paint_point_count, 0);
    EXPECT_EQ(rig.state.esc_flag, 0);
}

// None of these keys leaves the menu, beeps or changes the video mode. Each one is read, so the
// queue ends empty.
TEST(FunctionKeyMenu, IgnoresOtherKeysWithoutABeep) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.keys("{F11}{F12}{Scan 69}{Scan 58}{Home}{Alt-1}aZ5 {Enter}{Backspace}{Tab}");
    EXPECT_FALSE(rig.run_menu());
    expect_menu(rig);
    EXPECT_EQ(rig.t.events.beeps, 0);
    EXPECT_TRUE(rig.t.input.keys.empty()) << "every key was read";
    EXPECT_EQ(rig.t.adapter.colour.mode, VideoMode::text80);
}

// F5 sets tool 5 and switches to graphics, and the queued keys then run out inside that tool.
TEST(FunctionKeyMenu, AFunctionKeyStartsItsFunction) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.keys("{F5}");
    EXPECT_FALSE(rig.run_menu()) << "the keys ran out in the LINES tool";
    EXPECT_EQ(rig.state.current_tool, 5);
    EXPECT_EQ(rig.t.adapter.colour.mode, VideoMode::graphics);
}

// Every diagram line is exactly 13 CP437 bytes. The arrows are the character codes 27 and 24,
// checked directly in the last two assertions.
TEST(KeypadDiagram, NineLinesOfThirteenCharacters) {
    ProgramState state;
    build_keypad_diagram(state);
    const std::vector<std::string> expected = {
        "┌───┬───┬───┐", "│ ←↑│ ↑ │↑→ │", "├───┼───┼───┤", "│ ← │   │ → │", "├───┼───┼───┤",
        "│ ←↓│ ↓ │↓→ │", "└───┴───┴───┘", "Use SHIFT key", "to move fast.",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = state.keypad_diagram[i];
        EXPECT_EQ(line.size(), 13u) << "line " << i + 1;
        std::string utf8;
        for (char c : line)
            append_cp437_as_utf8(utf8, static_cast<std::uint8_t>(c));
        EXPECT_EQ(utf8, expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(state.keypad_diagram[1][2], '\x1B') << "left arrow is code 27";
    EXPECT_EQ(state.keypad_diagram[1][3], '\x18') << "up arrow is code 24";
}

// The help items of the bundled DOVA.HLP: one line each, quotes removed.
std::vector<std::string> help_items() {
    // The help file is taken from the bundled diskette itself, so the expected pages follow
    // whatever that file holds.
    std::string bytes;
    for (const BundledFile& file : bundled_diskette()) {
        if (file.name == "DOVA.HLP") bytes = std::string(file.bytes);
    }
    std::vector<std::string> items;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        line.pop_back();  // carriage return
        // Quoted lines lose their first and last character, which are the quotes. Unquoted lines
        // are kept as read.
        if (!line.empty() && line.front() == '"') line = line.substr(1, line.size() - 2);
        items.push_back(line);
    }
    return items;
}

// Page p shows the items starting at 21 (p - 1) on rows 3 to 23. For example, row 3 of page 2
// shows item 21, and 42 items fill exactly two pages.
void expect_help_page(const EditorRig& rig, int page) {
    const std::vector<std::string> items = help_items();
    ASSERT_EQ(items.size(), 42u);
    for (int row = 3; row <= 23; ++row) {
        const std::string& item = items[static_cast<std::size_t>(21 * (page - 1) + row - 3)];
        EXPECT_EQ(row_text(rig.text(), row).substr(0, item.size()), item)
            << "page " << page << " row " << row;
    }
    EXPECT_EQ(rig.state.help_page, page);
}

// `page_shown` 0 means the keys ran out back at the menu. `help_page` is the page counter left in
// the state.
struct HelpCase {
    const char* name;
    const char* keys;
    int page_shown;  // the page waiting for a key when the keys ran out, 0: back at the menu
    int help_page;   // the help page counter afterwards
};

class HelpPages : public ::testing::TestWithParam<HelpCase> {};

// While a page waits for a key, the help file stays open; once the menu is back, it is closed.
TEST_P(HelpPages, ShowsTwoPagesAndStopsAtEsc) {
    const HelpCase& c = GetParam();
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    rig.keys(c.keys);
    EXPECT_FALSE(rig.run_menu());
    if (c.page_shown != 0) {
        expect_help_page(rig, c.page_shown);
        EXPECT_EQ(rig.text().row, 24) << "the entry waits at the start of row 24";
        EXPECT_EQ(rig.text().column, 1);
        EXPECT_TRUE(rig.t.files.is_open(input_file_number));
    } else {
        expect_menu(rig);
        EXPECT_FALSE(rig.t.files.is_open(input_file_number));
    }
    EXPECT_EQ(rig.state.help_page, c.help_page);
    EXPECT_EQ(rig.t.events.beeps, 0);
}

// The counter keeps the last page reached: 1 after Esc on page one, 2 after both pages. F1 pressed
// again starts over at page 1.
INSTANTIATE_TEST_SUITE_P(Editor, HelpPages,
                         ::testing::Values(HelpCase{"FirstPage", "{F1}", 1, 1},
                                           HelpCase{"SecondPageAfterEnter", "{F1}{Enter}", 2, 2},
                                           HelpCase{"EscAfterPageOneEndsThem", "{F1}{Esc}", 0, 1},
                                           HelpCase{"BothPagesThenTheMenu", "{F1}x{Enter}{Enter}", 0, 2},
                                           HelpCase{"AgainFromPageOne", "{F1}{Esc}{F1}", 1, 1}),
                         CaseName());

// Without DOVA.HLP on drive A, F1 throws a `Failure` with code 53 instead of returning to the
// menu.
TEST(HelpPages, AMissingHelpFileEndsTheProgram) {
    EditorRig rig;
    rig.state.editor_started_flag = 1;
    std::filesystem::remove(rig.t.root.path() / "A" / "DOVA.HLP");
    rig.keys("{F1}");
    try {
        rig.run_menu();
        ADD_FAILURE() << "the help pages went on without their file";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.code(), 53);
    }
}

}  // namespace
}  // namespace dova::testing
