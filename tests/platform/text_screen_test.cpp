// Text output on the text screen, the graphics screen and the monochrome
// display: wrap, line end, scroll and cursor-left rules, print_integer, and
// where the characters end up.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/cp437_font.h"
#include "platform/display.h"
#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::failure_code;

// Builds the row's characters from column 1 to grid.width through text_cell, so a row of the
// 40-column graphics screen yields 40 characters and a text-screen row yields 80; callers compare
// prefixes with substr.
std::string row_text(const TextGrid& grid, int row) {
    std::string text;
    for (int column = 1; column <= grid.width; ++column) {
        text += static_cast<char>(grid.chars[static_cast<std::size_t>(text_cell(row, column))]);
    }
    return text;
}

// Members are built in declaration order, so adapter and events exist before display is
// constructed with references to them; moving display above them would hand it unbuilt objects.
struct Screen {
    Adapter adapter;
    testing::CountingEvents events;
    Display display{adapter, events};
};

// Each case starts on a screen whose rows hold their own numbers ("R1", "R2",
// ...), so a scroll shows as row r holding "R<r+1>".
struct WrapCase {
    const char* name;
    int width;      // 80: text screen, 40: graphics screen
    int start_row;  // cursor before printing
    int start_column;
    std::string text;
    bool line_end;
    int end_row;  // cursor afterwards
    int end_column;
    bool scrolled;  // rows 1 to 24 moved up by one
};

// Worked rows: starting at column 71, ten characters fill columns 71 to 80 and the cursor wraps to
// row 4, column 1; a line end then moves one more row, to row 5. On 40 columns, 80 blanks from row
// 2 fill rows 2 and 3 and the line end lands on row 5. In the backspace echo, A and B take columns
// 1 and 2, character 29 steps back to 2, the blank overwrites B and moves to 3, and the second 29
// leaves the cursor on column 2.
const WrapCase wrap_cases[] = {
    {"text advances the cursor", 80, 3, 1, "ABC", false, 3, 4, false},
    {"line end starts the next row", 80, 3, 1, "AB", true, 4, 1, false},
    {"last column moves to the next row", 80, 3, 71, "0123456789", false, 4, 1, false},
    {"filled row and line end leave an empty row", 80, 3, 71, "0123456789", true, 5, 1, false},
    {"80 blanks and a line end from row 2 end on row 4", 80, 2, 1, std::string(80, ' '), true, 4, 1, false},
    {"80 blanks and a line end on 40 columns end on row 5", 40, 2, 1, std::string(80, ' '), true, 5, 1,
     false},
    {"text wraps at 40 columns", 40, 3, 39, "ABC", false, 4, 2, false},
    {"line end on row 23 does not scroll", 80, 23, 1, "A", true, 24, 1, false},
    {"line end on row 24 scrolls", 80, 24, 1, "A", true, 24, 1, true},
    {"line end on row 25 scrolls rows 1 to 24", 80, 25, 10, "A", true, 24, 1, true},
    {"filling row 25 scrolls rows 1 to 24", 80, 25, 79, "YZ", false, 24, 1, true},
    {"wrap from row 24 on 40 columns scrolls", 40, 24, 40, "Q", false, 24, 1, true},
    {"character 29 moves one column left", 80, 3, 5, "\x1d", false, 3, 4, false},
    {"character 29 stops at column 1", 80, 3, 1, "\x1d", false, 3, 1, false},
    {"backspace echo of line entry", 80, 3, 1, "AB\x1d \x1d", false, 3, 2, false},
};

class WrapRules : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapRules, CursorAndScroll) {
    const WrapCase& c = GetParam();
    Screen screen;
    // A width of 40 stands for the graphics screen; every other width selects the 80-column text
    // screen.
    if (c.width == 40) {
        screen.display.select_graphics_screen();
    } else {
        screen.display.select_text_screen(80);
    }
    // Labels every row with its own number so that a scroll of rows 1 to 24 can be seen
    // afterwards.
    for (int row = 1; row <= text_rows; ++row)
        screen.display.write_at(row, 1, "R" + std::to_string(row));

    screen.display.set_cursor(c.start_row, c.start_column);
    screen.display.print(c.text, c.line_end);

    // The cursor and characters are read from the colour adapter's text grid on both screens, so
    // the graphics-screen cases are checked through the same grid.
    const TextGrid& grid = screen.adapter.colour.text;
    EXPECT_EQ(grid.row, c.end_row);
    EXPECT_EQ(grid.column, c.end_column);
    // Three characters are compared so that the trailing blank after "R1" or "R2" is checked as
    // well as the label.
    EXPECT_EQ(row_text(grid, 1).substr(0, 3), c.scrolled ? "R2 " : "R1 ");
    // Row 25 keeps its label in every case, including the cases that start on row 25 and scroll.
    EXPECT_EQ(row_text(grid, 25).substr(0, 3), "R25") << "row 25 never scrolls";
}

// Turns each case description into a parameter name by replacing every character that is not a
// letter or digit with an underscore, so the spaces become underscores.
std::string case_name(const ::testing::TestParamInfo<WrapCase>& case_info) {
    std::string name;
    for (const char* p = case_info.param.name; *p != '\0'; ++p)
        name += std::isalnum(*p) != 0 ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(TextScreen, WrapRules, ::testing::ValuesIn(wrap_cases), case_name);

// "LAST" leaves the cursor on row 24, column 5, and the line end there scrolls. Row 24 must then
// be blank in all 80 columns, and "STATUS", written on row 25 without moving the cursor, must stay
// where it is.
TEST(TextScreen, ScrollMovesRowsUpAndBlanksRow24) {
    Screen screen;
    screen.display.select_text_screen(80);
    screen.display.set_cursor(24, 1);
    screen.display.print("LAST");
    screen.display.write_at(25, 1, "STATUS");
    screen.display.print("", true);
    const TextGrid& grid = screen.adapter.colour.text;
    EXPECT_EQ(row_text(grid, 23).substr(0, 4), "LAST");
    EXPECT_EQ(row_text(grid, 24), std::string(80, ' '));
    EXPECT_EQ(row_text(grid, 25).substr(0, 6), "STATUS");
}

// The echo leaves the cursor on column 2 over a blank, so "C" replaces the erased B and column 3
// stays blank.
TEST(TextScreen, BackspaceEchoLeavesBlank) {
    Screen screen;
    screen.display.select_text_screen(80);
    screen.display.set_cursor(3, 1);
    screen.display.print(
        "AB\x1d \x1d"
        "C");
    EXPECT_EQ(row_text(screen.adapter.colour.text, 3).substr(0, 3), "AC ");
}

// The expected bytes put the second argument in the high nibble, so (0, 7) gives 0x70. The first
// argument 23 is 16 plus 7, and gives 0x80 set with 7 in the low nibble, which is 0x87.
TEST(TextScreen, AttributesOfWrittenCells) {
    Screen screen;
    screen.display.select_text_screen(80);
    screen.display.set_text_colours(0, 7);
    screen.display.print("T");
    screen.display.set_text_colours(23, 0);  // blinking white
    screen.display.print("W");
    const TextGrid& grid = screen.adapter.colour.text;
    EXPECT_EQ(grid.attrs[static_cast<std::size_t>(text_cell(1, 1))], 0x70);
    EXPECT_EQ(grid.attrs[static_cast<std::size_t>(text_cell(1, 2))], 0x87);
}

// Non-negative values get a leading blank, negative ones their minus sign, and all of them a
// trailing blank, across the full 16-bit signed range. One extra column is compared to show that
// nothing follows the trailing blank. Since printing starts at column 1, the cursor ends on the
// shown length plus one.
TEST(TextScreen, PrintIntegerFormats) {
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, " 0 "}, {12, " 12 "}, {-12, "-12 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
    for (const auto& c : cases) {
        Screen screen;
        screen.display.select_text_screen(80);
        screen.display.print_integer(c.value);
        const std::string shown = c.shown;
        EXPECT_EQ(row_text(screen.adapter.colour.text, 1).substr(0, shown.size() + 1), shown + " ")
            << c.value;
        EXPECT_EQ(screen.adapter.colour.text.column, static_cast<int>(shown.size()) + 1) << c.value;
    }
}

// Seven characters from column 76 have room only for columns 76 to 80, so " 1234" is kept and "5 "
// is dropped; substr(75) is column 76 onward.
TEST(TextScreen, WriteAtMovesNothingAndClipsAtTheLastColumn) {
    Screen screen;
    screen.display.select_text_screen(80);
    screen.display.set_cursor(3, 7);
    screen.display.write_at(25, 76, " 12345 ");
    const TextGrid& grid = screen.adapter.colour.text;
    EXPECT_EQ(row_text(grid, 25).substr(75), " 1234");
    EXPECT_EQ(grid.row, 3);
    EXPECT_EQ(grid.column, 7);
}

// On the 40-column screen, rows 0 and 26 and columns 0 and 41 each lie just outside the valid
// range.
TEST(TextScreen, CursorOutsideTheScreenFailsWithCode5) {
    Screen screen;
    screen.display.select_graphics_screen();  // 40 columns
    for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 41}}) {
        EXPECT_EQ(failure_code([&] { screen.display.set_cursor(row, column); }), code::illegal_function_call)
            << row << "," << column;
    }
}

// Cell (2, 3) starts at pixel x = (3 - 1) * 8 = 16 and y = (2 - 1) * 8 = 8. Bit 0x80 of each glyph
// line is the leftmost pixel; set bits must be colour 3 and clear bits colour 0.
TEST(GraphicsText, CharacterIsDrawnInColour3WithItsGlyph) {
    Screen screen;
    screen.display.select_graphics_screen();
    screen.display.set_cursor(2, 3);
    screen.display.print("A");
    const Glyph8x8& glyph = cp437_glyphs()['A'];
    const GraphicsMemory& memory = screen.adapter.colour.memory;
    for (int line = 0; line < 8; ++line) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool on = glyph[static_cast<std::size_t>(line)] & (0x80 >> bit);
            EXPECT_EQ(get_pixel(memory, 16 + bit, 8 + line), on ? 3 : 0) << line << "," << bit;
        }
    }
    EXPECT_EQ(screen.adapter.colour.text.chars[static_cast<std::size_t>(text_cell(2, 3))], 'A');
}

TEST(GraphicsText, ScrollMovesPixelsOfRows1To24AndKeepsRow25) {
    Screen screen;
    screen.display.select_graphics_screen();
    screen.display.set_cursor(2, 1);
    screen.display.print("\xdb");  // full block: all 64 pixels of the cell
    screen.display.set_cursor(25, 1);
    screen.display.print("\xdb");
    screen.display.set_cursor(24, 1);
    screen.display.print("", true);
    const GraphicsMemory& memory = screen.adapter.colour.memory;
    EXPECT_EQ(get_pixel(memory, 0, 0), 3);  // row 2 moved to row 1
    EXPECT_EQ(get_pixel(memory, 7, 7), 3);
    EXPECT_EQ(get_pixel(memory, 0, 8), 0);
    EXPECT_EQ(get_pixel(memory, 0, 192), 3);  // row 25 stayed
    EXPECT_EQ(get_pixel(memory, 7, 199), 3);
}

// Once the equipment byte selects the monochrome display, text goes to adapter.monochrome. The
// colour adapter keeps graphics mode, its pixel and a blank 40-column text row, and drawing fails.
TEST(TwoDisplays, TextGoesToMonochromeWhileColourKeepsItsGraphics) {
    Screen screen;
    screen.adapter.two_displays = true;
    screen.display.set_equipment_byte(equipment_colour80);
    screen.display.select_graphics_screen();
    screen.display.plot(10, 10, 2);

    screen.display.set_equipment_byte(equipment_monochrome);
    EXPECT_FALSE(screen.display.graphics_shown());
    screen.display.select_text_screen(80);
    screen.display.print("PROMPT");

    EXPECT_EQ(row_text(screen.adapter.monochrome, 1).substr(0, 6), "PROMPT");
    EXPECT_EQ(screen.adapter.colour.mode, VideoMode::graphics);
    EXPECT_EQ(get_pixel(screen.adapter.colour.memory, 10, 10), 2);
    EXPECT_EQ(row_text(screen.adapter.colour.text, 1), std::string(40, ' '));
    EXPECT_EQ(failure_code([&] { screen.display.plot(11, 11, 1); }), code::illegal_function_call)
        << "drawing while the monochrome display is active";

    // The snapshot of the colour display can still be taken; graphics cannot be selected.
    const ImageArray snapshot = screen.display.save_rectangle(0, 0, 319, 199);
    // The index reads as a 4-byte header followed by 80 bytes per pixel line, since 320 pixels at
    // 2 bits each take 80 bytes. Pixel 10 is the third pixel of byte 2, in bits 3 and 2, so colour
    // 2 gives 2 << 2 = 0x08.
    EXPECT_EQ(snapshot[4 + 10 * 80 + 2], 0x08) << "pixel (10, 10) of colour 2";
    EXPECT_EQ(failure_code([&] { screen.display.select_graphics_screen(); }), code::illegal_function_call)
        << "graphics mode on the monochrome display";

    // Switching the equipment byte back shows the graphics that the colour adapter kept.
    screen.display.set_equipment_byte(equipment_colour80);
    EXPECT_TRUE(screen.display.graphics_shown());
}

// Clearing the graphics screen erases its pixels and puts the pen at 160, 100. Only mode
// selections are recorded in events.modes: clear_screen adds nothing, and each select clears the
// text.
TEST(Modes, EachSelectionIsReportedAndClears) {
    Screen screen;
    screen.display.select_text_screen(80);
    screen.display.print("OLD");
    screen.display.select_graphics_screen();
    screen.display.plot(5, 5, 3);
    screen.adapter.pen.x = 7;
    screen.display.clear_screen();
    EXPECT_EQ(get_pixel(screen.adapter.colour.memory, 5, 5), 0);
    EXPECT_EQ(screen.adapter.pen.x, 160);
    EXPECT_EQ(screen.adapter.pen.y, 100);
    screen.display.select_text_screen(40);
    EXPECT_EQ(screen.adapter.colour.text.width, 40);
    EXPECT_EQ(row_text(screen.adapter.colour.text, 1), std::string(40, ' '));
    EXPECT_EQ(screen.events.modes,
              (std::vector<VideoMode>{VideoMode::text80, VideoMode::graphics, VideoMode::text40}));
}

// One beep call must reach the events exactly once.
TEST(Modes, BeepReachesTheFrontEnd) {
    Screen screen;
    screen.display.beep();
    EXPECT_EQ(screen.events.beeps, 1);
}

}  // namespace
}  // namespace dova
