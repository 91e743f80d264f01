// The arrow: orientation at the edges, limits, typed-ahead moves, colour and
// palette keys, F1's instruction screen, joystick and light pen.
#include "editor/arrow.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::QueuedInput;
using testing::TestMachine;

// Esc is character code 27, the same code that `arrow_position` tests use to end the instruction
// screen and to set the Esc flag.
constexpr Key esc = Key::character(27);

// A machine already on the graphics screen with palette 0 and background 0. Screen state 2 is the
// state in which F1 opens the instruction screen; the two-display test sets 0 instead.
struct ArrowMachine : TestMachine {
    ArrowMachine() {
        display.select_graphics_screen();
        state.screen_state = 2;
        state.palette = 0;
        state.background_colour = 0;
    }
    // Returned by value, so a copy taken before a call can be compared with the memory afterwards
    // to prove the arrow left no pixels behind.
    GraphicsMemory memory() const { return adapter.colour.memory; }
};

TEST(ArrowImage, RowsFollowTheOrientationTable) {
    // Orientation 1: XXXX. / XX... / X.X.. / X..X. / ....X; X is colour 3.
    EXPECT_EQ(arrow_image(1),
              (ImageArray{10, 0, 5, 0, 0xFF, 0x00, 0xF0, 0x00, 0xCC, 0x00, 0xC3, 0x00, 0x00, 0xC0}));
    // Orientation 4 is orientation 1 turned half way round.
    EXPECT_EQ(arrow_image(4),
              (ImageArray{10, 0, 5, 0, 0xC0, 0x00, 0x30, 0xC0, 0x0C, 0xC0, 0x03, 0xC0, 0x3F, 0xC0}));
    // Orientation 5 has no picture of its own and shares the image of orientation 4, the default
    // orientation in the tip cases.
    EXPECT_EQ(arrow_image(5), arrow_image(4));
}

// The tip is 4 pixels right of and 4 below `arrow_position`, so each case converts between the two
// by subtracting 4 on both axes.
struct TipCase {
    const char* name;
    Point start_tip;
    std::vector<Key> moves;  // typed before one idle poll and the D key
    Point tip;
    int orientation;
};

class ArrowTip : public ::testing::TestWithParam<TipCase> {};

TEST_P(ArrowTip, ReachesTheExpectedTip) {
    const TipCase& c = GetParam();
    ArrowMachine m;
    const GraphicsMemory before = m.memory();
    m.state.arrow_position = {c.start_tip.x - 4, c.start_tip.y - 4};
    for (Key key : c.moves)
        m.input.press(key);
    // The idle poll lets the loop apply the typed-ahead moves and redraw. Without it, D takes the
    // tip still on the screen, as AMoveNotYetDrawnIsNotTheTakenPoint shows.
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, c.tip);
    EXPECT_EQ(m.state.arrow_orientation, c.orientation);
    EXPECT_EQ(m.state.arrow_position, (Point{c.tip.x - 4, c.tip.y - 4}));
    EXPECT_EQ(m.state.last_key, Key::character('D'));
    // Taking the point erases the arrow, so the graphics memory must equal the copy made before
    // any keys were queued.
    EXPECT_EQ(m.memory(), before) << "the arrow is erased after the point is taken";
}

// Shifted digits move 10 pixels and keypad scans move 1. From (164,104), '3' goes to (174,114) and
// '8' back up to (174,104). At the edges the tip is clamped: '7' from (4,4) would reach (-6,-6),
// so it stops at (0,0) and the arrow flips to orientation 1. Moving back from the corner, '3'
// gives (10,10) and orientation 4 again.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndSteps, ArrowTip,
    ::testing::Values(
        TipCase{"Centre", {164, 104}, {}, {164, 104}, 4},
        TipCase{"KeypadRightByOne", {164, 104}, {Key::scan(scan_code::right)}, {165, 104}, 4},
        TipCase{"ShiftDigitsByTen", {164, 104}, {Key::character('3'), Key::character('8')}, {174, 104}, 4},
        TipCase{"TopLeftCornerFlipsUpLeft", {4, 4}, {Key::character('7')}, {0, 0}, 1},
        TipCase{"TopEdgeFlipsUp", {100, 4}, {Key::character('8')}, {100, 0}, 2},
        TipCase{"LeftEdgeFlipsLeft", {4, 100}, {Key::character('4')}, {0, 100}, 3},
        TipCase{"BottomRightCornerClamped",
                {319, 199},
                {Key::character('3'), Key::character('3')},
                {319, 199},
                4},
        TipCase{"BackFromTheCornerOnceThereIsRoom", {0, 0}, {Key::character('3')}, {10, 10}, 4},
        TipCase{"FiveDoesNothing", {50, 50}, {Key::character('5')}, {50, 50}, 4},
        TipCase{"CentreKeyIgnored", {50, 50}, {Key::scan(scan_code::centre)}, {50, 50}, 4}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Three right presses queued before one idle poll add up to 3 pixels, so the tip moves from
// (164,104) to (167,104) with a single redraw.
TEST(ArrowLoop, MovesTypedAheadAreSummedIntoOneRedraw) {
    ArrowMachine m;
    m.state.arrow_position = {160, 100};
    for (int i = 0; i < 3; ++i)
        m.input.press(Key::scan(scan_code::right));
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, (Point{167, 104}));
}

// With no idle poll between the move and D, the right press is never drawn. D takes (164,104), and
// `arrow_position` stays where it was.
TEST(ArrowLoop, AMoveNotYetDrawnIsNotTheTakenPoint) {
    ArrowMachine m;
    m.state.arrow_position = {160, 100};
    m.input.press(Key::scan(scan_code::right));
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, (Point{164, 104}));
    EXPECT_EQ(m.state.arrow_position, (Point{160, 100})) << "the next point starts from the tip shown";
}

// Three A presses from palette 0 end at palette 1. Sixteen b presses bring the background back
// round to 0. The palette reaches the adapter before X ends the call, without waiting for a point
// to be taken.
TEST(ArrowLoop, PaletteAndBackgroundKeysCycleAndApplyAtOnce) {
    ArrowMachine m;
    m.state.arrow_position = {160, 100};
    m.input.type("AA");
    for (int i = 0; i < 16; ++i)
        m.input.type("b");
    m.input.type("A");
    m.input.type("X");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.palette, 1);
    EXPECT_EQ(m.state.background_colour, 0);
    EXPECT_EQ(m.state.applied_palette, 1);
    EXPECT_EQ(m.adapter.colour.palette, 1);
    EXPECT_EQ(m.state.last_key, Key::character('X'));
}

// Each Alt scan code selects one colour. The starting colour is 3 minus the expected one, so it
// always differs from the result. Every colour key ends the call with character '0' as the last
// key.
TEST(ArrowLoop, ColourKeysSetTheColourAndEndWithZero) {
    const std::pair<std::uint8_t, int> cases[] = {
        {scan_code::alt_0, 0}, {scan_code::alt_1, 1}, {scan_code::alt_1 + 1, 2}, {scan_code::alt_1 + 2, 3}};
    for (auto [scan, colour] : cases) {
        ArrowMachine m;
        m.state.arrow_position = {160, 100};
        m.state.current_colour = 3 - colour;
        m.input.press(Key::scan(scan));
        take_a_point(m.machine);
        EXPECT_EQ(m.state.current_colour, colour);
        EXPECT_EQ(m.state.last_key, Key::character('0'));
    }
}

// F10 and the Alt code five above Alt 1 pass without effect. Only the Esc that follows them ends
// the call, with `esc_flag` set to 1.
TEST(ArrowLoop, EscSetsTheEscFlagAndOtherExtendedKeysAreIgnored) {
    ArrowMachine m;
    m.state.arrow_position = {160, 100};
    m.input.press(Key::scan(scan_code::f10));
    m.input.press(Key::scan(scan_code::alt_1 + 5));
    m.input.press(esc);
    take_a_point(m.machine);
    EXPECT_EQ(m.state.esc_flag, 1);
}

// Without the lowercase flag, 'q' arrives as 'Q'. With the flag set, 'a' stays lower case, so it
// is not the palette key A and palette 0 is kept.
TEST(ArrowLoop, LowerCaseLettersAreCapitalsUnlessTheLowercaseFlagIsSet) {
    ArrowMachine m;
    m.input.type("q");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.last_key, Key::character('Q'));
    m.state.lowercase_flag = 1;
    m.input.type("a");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.last_key, Key::character('a'));
    EXPECT_EQ(m.state.palette, 0) << "a with the lowercase flag set is not the palette key";
}

// The pixel at (162,102) lies under the arrow drawn at (160,100). The graphics memory can only
// match afterwards if the instruction screen and the arrow both restore exactly what they covered.
TEST(ArrowLoop, InstructionScreenOnOneDisplayRestoresThePictureExactly) {
    ArrowMachine m;
    m.display.plot(10, 10, 2);
    m.display.plot(162, 102, 1);  // under the arrow
    const GraphicsMemory before = m.memory();
    m.state.instruction_lines[0] = "Step 1: test line";
    m.state.last_instruction_line = 8;
    m.state.arrow_position = {160, 100};
    m.input.idle();
    m.input.press(Key::scan(scan_code::f1));
    m.input.type("x");  // ignored on the instruction screen
    m.input.press(esc);
    m.input.press(Key::scan(scan_code::right));
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_TRUE(m.display.graphics_shown());
    EXPECT_EQ(m.state.chosen_point, (Point{165, 104}));
    EXPECT_EQ(m.memory(), before) << "the arrow moved on and left the picture as it was";
    EXPECT_EQ(m.state.esc_flag, 0) << "the Esc of the instruction screen is not the arrow's";
}

// With screen state 0, F1 changes no video mode: the count of recorded modes is unchanged, and the
// following D is taken as usual.
TEST(ArrowLoop, F1IsIgnoredWithTwoDisplays) {
    ArrowMachine m;
    m.state.screen_state = 0;
    const int modes_before = static_cast<int>(m.events.modes.size());
    m.input.press(Key::scan(scan_code::f1));
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(static_cast<int>(m.events.modes.size()), modes_before);
    EXPECT_EQ(m.state.last_key, Key::character('D'));
}

// The offset (4,-4) from the centre is inside the dead zone, so two polls leave the tip at
// (164,104). Later, the offset (11,-11) gives 2 pixels per poll in each direction, and two polls
// move the tip to (168,100).
TEST(ArrowDevices, JoystickWithinTheDeadZoneDoesNotMoveTheArrow) {
    ArrowMachine m;
    m.state.joystick_flag = 1;
    m.state.joystick_centre = {100, 100};
    m.input.joystick_position = {104, 96};
    m.state.arrow_position = {160, 100};
    m.input.idle();
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, (Point{164, 104}));

    m.input.joystick_position = {111, 89};  // (11 / 5, -11 / 5) = (2, -2) a poll
    m.input.idle();
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, (Point{168, 100}));
}

// A pen press at (40,60) becomes the new `arrow_position`, so the taken tip is (44,64).
TEST(ArrowDevices, LightPenPressMovesTheArrowThere) {
    ArrowMachine m;
    m.state.light_pen_flag = 1;
    m.input.pen_events_on = true;
    m.input.pen_presses.push_back({40, 60});
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, (Point{44, 64}));
}

// With neither device flag set, the queued pen press is left unread and a far-off joystick
// position moves nothing.
TEST(ArrowDevices, UnconfiguredDevicesAreNeverRead) {
    ArrowMachine m;
    m.input.pen_events_on = true;
    m.input.pen_presses.push_back({40, 60});
    m.input.joystick_position = {200, 200};
    m.state.arrow_position = {160, 100};
    m.input.idle();
    m.input.type("D");
    take_a_point(m.machine);
    EXPECT_EQ(m.state.chosen_point, (Point{164, 104}));
    EXPECT_EQ(m.input.pen_presses.size(), 1u);
}

// The second call turns the same pixel back to 0, so a mark is drawn by toggling and is erased by
// marking the same point again.
TEST(ArrowServices, MarkAPointTogglesOnePixelOfColourThree) {
    ArrowMachine m;
    m.state.chosen_point = {7, 9};
    mark_a_point(m.machine);
    EXPECT_EQ(m.display.pixel(7, 9), 3);
    mark_a_point(m.machine);
    EXPECT_EQ(m.display.pixel(7, 9), 0);
}

// Starting from the text screen, the call switches to graphics. M and Q do not end the lines tool;
// D does, and it marks the taken tip in colour 3 with the arrow no longer drawn.
TEST(ArrowServices, StartAToolWaitsForDAndMarksThePoint) {
    ArrowMachine m;
    m.display.select_text_screen(80);
    m.state.screen_state = 1;
    m.state.current_tool = tool::lines;
    m.input.type("MQD");
    start_a_tool(m.machine);
    EXPECT_TRUE(m.display.graphics_shown());
    EXPECT_EQ(m.state.chosen_point, (Point{164, 104}));
    EXPECT_EQ(m.display.pixel(164, 104), 3);
    EXPECT_EQ(m.state.arrow_drawn_flag, 0);
}

// For the edit tool, D does not end the wait but C does, and no pixel is marked.
TEST(ArrowServices, StartAToolForEditEndsOnMOrC) {
    ArrowMachine m;
    m.display.select_text_screen(80);
    m.state.screen_state = 1;
    m.state.current_tool = tool::edit;
    m.input.type("DC");
    start_a_tool(m.machine);
    EXPECT_EQ(m.state.last_key, Key::character('C'));
    EXPECT_EQ(m.display.pixel(164, 104), 0) << "EDIT marks nothing";
}

// The colour lines name the colours of the current palette. Calling the function again after the
// palette changes rewrites them. The scale line at index 10 does not depend on the palette.
TEST(ArrowServices, ColourInstructionsNameThePalettesColours) {
    ProgramState state;
    state.palette = 1;
    colour_instructions(state);
    EXPECT_EQ(state.instruction_lines[4], "        Alt 1 key to select color 1 (cyan)");
    EXPECT_EQ(state.instruction_lines[6], "        Alt 3 key to select color 3 (white)");
    state.palette = 0;
    colour_instructions(state);
    EXPECT_EQ(state.instruction_lines[5], "        Alt 2 key to select color 2 (red)");
    EXPECT_EQ(state.instruction_lines[10], "        U key to scale up");
}

}  // namespace
}  // namespace dova
