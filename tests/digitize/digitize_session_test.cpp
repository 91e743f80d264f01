// Whole digitize sessions against the built-in plotter: the keys typed, the
// readings of its digitizing sight, the exact bytes it received (its raw
// file), the point list, the working file and the screens.
#include "digitize/digitize_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/virtual_plotter/virtual_plotter.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova {
namespace {

using testing::TestMachine;

constexpr const char* hpgl_init = "\x1b.I255;7;13:\r";
constexpr const char* type2_init = "\x01P&17,48,0,0,13,0,0,1,26\r";

class RecordingEvents : public testing::CountingEvents {
public:
    std::vector<std::string> statuses;
    void status(std::string_view text) override { statuses.emplace_back(text); }
};

// Keys from a queue; Ctrl+Break when told.
class BreakableInput : public testing::QueuedInput {
public:
    bool ctrl_break = false;
    bool break_requested() override { return ctrl_break; }
};

struct Reading {
    int x, y, pen;
};

std::vector<DigitizerPoint> screen_readings(const std::vector<Reading>& readings) {
    std::vector<DigitizerPoint> points;
    for (const Reading& r : readings)
        points.push_back({r.x, r.y, r.pen});
    return points;
}

// A machine whose first serial port is the built-in plotter with the given readings.
struct DigitizeBench {
    DigitizeBench(int plotter_type, std::vector<DigitizerPoint> readings)
        : plotter(test.root.path() / "PLOTS", input, events, std::move(readings)) {
        test.state.plotter_type = plotter_type;
        test.state.main_option = 3;
    }
    TestMachine test;
    RecordingEvents events;
    Display display{test.adapter, events};
    BreakableInput input;
    VirtualPlotter plotter;
    Machine machine{test.state, display, input, test.files, test.printer, plotter};

    // Runs the session with keys typed one by one, "~" a poll that finds no
    // key; the run stops where the keys run out (the power-cut ending of a
    // key script), or where the session returns.
    void run(std::string_view keys) {
        for (const char key : keys) {
            if (key == '~') {
                input.idle();
            } else {
                input.press(Key::character(static_cast<std::uint8_t>(key)));
            }
        }
        try {
            digitize_session(machine);
        } catch (const ProgramEnd&) {
        }
        EXPECT_TRUE(input.keys.empty()) << "keys left over";
        EXPECT_FALSE(plotter.is_open());
    }
    std::string raw() const {
        std::ifstream in(plotter.raw_file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool working_file_written() const {
        return std::filesystem::exists(test.root.path() / "A" / "DOVAT.GRF");
    }
    // Points 1..count as (pen, x, y).
    std::vector<Reading> points() const {
        std::vector<Reading> list;
        const PointList& p = test.state.point_list;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(p.count); ++i)
            list.push_back({p.x[i], p.y[i], p.pen[i]});
        return list;
    }
};

bool operator==(const Reading& a, const Reading& b) {
    return a.x == b.x && a.y == b.y && a.pen == b.pen;
}

std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "(" << r.x << "," << r.y << " pen " << r.pen << ")";
}

// One session each: what DOVA sends after the link's initialisation, the
// points it keeps (x, y, pen flag) and whether the working file is written.
struct SessionCase {
    const char* name;
    int plotter_type;
    std::vector<Reading> readings;  // screen coordinates, pen 0 up
    const char* keys;
    const char* sent;  // after the initialisation
    std::vector<Reading> points;
    bool written;
};

TEST(DigitizeSession, KeysRequestsAndPoints) {
    const std::vector<SessionCase> cases = {
        {"HP-GL: U before any point resends DP;", 3, {}, "\rUW", "SC0,319,0,199\rDP;\rDP;\rDC;\r", {}, true},
        {"HP-GL: U with one point changes nothing",
         3,
         {{10, 20, 1}},
         "\rEUW",
         "SC0,319,0,199\rDP;\rOD;\rDP;\rDP;\rDC;\r",
         {{10, 20, 0}},
         true},
        {"HP-GL: U takes back the second point",
         3,
         {{10, 20, 0}, {30, 40, 1}},
         "\rEEUW",
         "SC0,319,0,199\rDP;\rOD;\rDP;\rOD;\rDP;\rDP;\rDC;\r",
         {{10, 20, 0}},
         true},
        {"HP-GL: two moves in a row keep the second",
         3,
         {{10, 20, 0}, {30, 40, 0}, {50, 60, 1}},
         "\rEEEW",
         "SC0,319,0,199\rDP;\rOD;\rDP;\rOD;\rDP;\rOD;\rDP;\rDC;\r",
         {{30, 40, 0}, {50, 60, 1}},
         true},
        {"HP-GL: small letters work as capitals",
         3,
         {{10, 20, 0}, {30, 40, 1}},
         "\reeuw",
         "SC0,319,0,199\rDP;\rOD;\rDP;\rOD;\rDP;\rDP;\rDC;\r",
         {{10, 20, 0}},
         true},
        {"HP-GL: other keys are ignored",
         3,
         {{10, 20, 1}},
         "\rXD1E{W",
         "SC0,319,0,199\rDP;\rOD;\rDP;\rDC;\r",
         {{10, 20, 0}},
         true},
        {"HP-GL: Esc ends at once with DC; and writes nothing",
         3,
         {{10, 20, 1}},
         "\rE\x1b",
         "SC0,319,0,199\rDP;\rOD;\rDP;\rDC;\r",
         {{10, 20, 0}},
         false},
        {"HP-GL: Esc at the press-any-key entry", 3, {}, "\x1b~", "SC0,319,0,199\rDP;\rDC;\r", {}, false},
        {"type 2: U before any point resends ?", 2, {{0, 0, 1}}, "\rUW", "?\r?\r0\r", {}, true},
        {"type 2: U with one point changes nothing",
         2,
         {{10, 20, 1}, {0, 0, 1}},
         "\rDUW",
         "?\r0\r?\r?\r0\r",
         {{10, 20, 0}},
         true},
        {"type 2: W asks for one more reading and does not use it",
         2,
         {{10, 20, 1}, {30, 40, 1}, {50, 60, 1}},
         "\rMDW",
         "?\r0\r?\r0\r?\r0\r",
         {{10, 20, 0}, {30, 40, 1}},
         true},
        {"type 2: two moves in a row keep the second",
         2,
         {{10, 20, 1}, {30, 40, 1}, {0, 0, 1}},
         "\rMMW",
         "?\r0\r?\r0\r?\r0\r",
         {{30, 40, 0}},
         true},
        {"type 2: small letters work as capitals",
         2,
         {{10, 20, 1}, {30, 40, 1}, {0, 0, 1}},
         "\rmdw",
         "?\r0\r?\r0\r?\r0\r",
         {{10, 20, 0}, {30, 40, 1}},
         true},
        {"type 2: Esc counts only at the next D, after one more request",
         2,
         {{10, 20, 1}, {30, 40, 1}},
         "\rD\x1b"
         "EUXD",
         "?\r0\r?\r?\r0\r",
         {{10, 20, 0}},
         false},
        {"type 2: Esc at the press-any-key entry waits for M",
         2,
         {{10, 20, 1}},
         "\x1bXM",
         "?\r0\r",
         {},
         false},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DigitizeBench bench(c.plotter_type, screen_readings(c.readings));
        bench.run(c.keys);
        const std::string init = c.plotter_type == 2 ? type2_init : "";
        EXPECT_EQ(bench.raw(), init + c.sent);
        EXPECT_EQ(bench.points(), c.points);
        EXPECT_EQ(bench.working_file_written(), c.written);
    }
}

// The conversion's example figure, digitised on each plotter family, kept
// under a name at the end of the editing run that the session started.
TEST(DigitizeSession, WholeSessionToTheGraphFile) {
    const std::vector<Reading> figure = {
        {100, 50, 0}, {120, 50, 1}, {130, 60, 1}, {130, 40, 1}, {100, 50, 1}};
    const std::string repeated_hpgl = [] {
        std::string lines;
        for (int i = 0; i < 5; ++i)
            lines += "DP;\rOD;\r";
        return lines;
    }();
    struct Case {
        int plotter_type;
        const char* keys;  // the session's keys; then Esc at the function-key menu and the name
        std::string sent;
    };
    const Case cases[] = {
        {1, "\rEEEEEW", std::string(hpgl_init) + "SC0,319,0,199\r" + repeated_hpgl + "DP;\rDC;\r"},
        {3, "\reeeeew", "SC0,319,0,199\r" + repeated_hpgl + "DP;\rDC;\r"},
        {2, "\rMDDDDW", std::string(type2_init) + "?\r0\r?\r0\r?\r0\r?\r0\r?\r0\r?\r0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter_type);
        std::vector<Reading> readings = figure;
        readings.push_back({0, 0, 1});  // the type-2 request that W makes
        DigitizeBench bench(c.plotter_type, screen_readings(readings));
        bench.run(std::string(c.keys) + "\x1bPIC\r");
        EXPECT_EQ(bench.raw(), c.sent);
        EXPECT_EQ(bench.test.root.read_file('A', "PIC.GRF"),
                  "\"D\",0,100,40,3,4,0,0,30,20,1,9,1,0,0\r\n"
                  "\"\"\r\n"
                  "\"BD10R20F10U20M-30,10\"\r\n"
                  "\x1a");
        EXPECT_FALSE(bench.working_file_written());        // renamed
        EXPECT_EQ(bench.test.state.arrow_position.y, 60);  // the object's bottom
        EXPECT_EQ(bench.test.state.object_count, 1);
    }
}

// A working file an earlier run left behind (a crash, say) is offered before
// digitising, as the editor's first start offers it: the digitised object
// must not empty it unseen. "Y" takes its object into the run, before the
// digitised one.
TEST(DigitizeSession, AnEarlierRunsWorkingFileIsOfferedFirst) {
    const std::string earlier = "\"E\",0,10,20,3,4,0,0,30,20,0,9,1,0,0\r\n";
    const std::vector<Reading> figure = {{100, 50, 0}, {120, 50, 1}};
    {
        DigitizeBench bench(3, screen_readings(figure));
        bench.test.root.put_file('A', "DOVAT.GRF", earlier + "\x1a");
        bench.run("Y\r\rEEW\x1bPIC\r");
        EXPECT_EQ(bench.test.root.read_file('A', "PIC.GRF").substr(0, earlier.size()), earlier);
        EXPECT_EQ(bench.test.state.object_count, 2);
        EXPECT_FALSE(std::filesystem::exists(bench.test.root.path() / "A" / "DOVAX.GRF"));
    }
    {
        DigitizeBench bench(3, screen_readings(figure));
        bench.test.root.put_file('A', "DOVAT.GRF", earlier + "\x1a");
        bench.run("\x1b");  // Esc at the recovery question: back to the main menu
        EXPECT_EQ(bench.test.root.read_file('A', "DOVAX.GRF"), earlier + "\x1a");
        EXPECT_EQ(bench.raw(), "") << "the plotter was not asked for anything";
    }
    {
        // Recovered, then digitising abandoned: the run goes on at the
        // function-key menu, where the recovered object can be kept.
        DigitizeBench bench(3, screen_readings(figure));
        bench.test.root.put_file('A', "DOVAT.GRF", earlier + "\x1a");
        bench.run("Y\r\x1b~\x1bKEPT\r");
        EXPECT_EQ(bench.test.root.read_file('A', "KEPT.GRF"), earlier + "\x1a");
    }
}

// The 400th point ends the session as W would, with DC; for HP-GL.
TEST(DigitizeSession, FourHundredthPointWrites) {
    std::vector<Reading> zigzag;  // short commands, well within the object's strings
    for (int i = 0; i < 401; ++i)
        zigzag.push_back({10 + (i % 2) * 5, 10 + (i / 2) % 150, 1});
    struct Case {
        int plotter_type;
        char key;
        std::string request;  // per point
        std::string end;
    };
    const Case cases[] = {{3, 'E', "DP;\rOD;\r", "DC;\r"}, {2, 'D', "?\r0\r", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter_type);
        DigitizeBench bench(c.plotter_type, screen_readings(zigzag));
        bench.run("\r" + std::string(400, c.key));
        std::string sent = c.plotter_type == 2 ? type2_init : "SC0,319,0,199\r";
        for (int i = 0; i < 400; ++i)
            sent += c.request;
        EXPECT_EQ(bench.raw(), sent + c.end);
        EXPECT_EQ(bench.test.state.point_list.count, 400);
        ASSERT_TRUE(bench.working_file_written());
        EXPECT_EQ(bench.test.state.object_count, 1);
        EXPECT_TRUE(bench.display.adapter().colour.mode != VideoMode::graphics);  // at the function-key menu
    }
}

// A figure whose outline would need more strings than an object holds stops
// taking points, with a beep for each refused one; W still writes it.
TEST(DigitizeSession, PointsBeyondTheObjectsStringsAreRefused) {
    constexpr int presses = 399;
    std::vector<Reading> scattered;  // steps of 8 or 9 characters ("M-203,-67")
    for (int i = 0; i < presses; ++i)
        scattered.push_back({10 + (i * 97) % 300, 10 + (i * 113) % 180, 1});
    DigitizeBench bench(3, screen_readings(scattered));
    bench.run("\r" + std::string(presses, 'E') + "W");
    const int count = bench.test.state.point_list.count;
    EXPECT_LT(count, presses);
    EXPECT_GT(count, 200);
    EXPECT_EQ(bench.events.beeps, presses - count);
    EXPECT_EQ(bench.test.state.current_object.string_count, 20);
    EXPECT_TRUE(bench.working_file_written());
}

// Readings given in the plotter's own units reach the mapping unchanged.
TEST(DigitizeSession, RepliesInPlotterUnits) {
    struct Case {
        const char* name;
        int plotter_type;
        std::vector<std::string> replies;
        const char* keys;
        std::vector<Reading> points;
    };
    const Case cases[] = {
        {"HP-GL",
         3,
         {"10240,0,0", "-31.5,7600,1", "X,Y,Z", "  100 , 200 ,  0"},
         "\rEEEEW",
         {{319, 199, 0}, {-1, 0, 1}, {0, 199, 1}, {3, 194, 0}}},
        {"type 2",
         2,
         {"  2540  204", "", " 306.5207.5", "   300  200"},
         "\rMDDW",
         {{319, 199, 0}, {-42, 224, 1}, {1, 198, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DigitizerPoint> readings;
        for (const std::string& reply : c.replies)
            readings.push_back(raw_reading(reply));
        DigitizeBench bench(c.plotter_type, readings);
        bench.run(c.keys);
        EXPECT_EQ(bench.points(), c.points);
        EXPECT_TRUE(bench.working_file_written());
    }
}

// U clears the screen and draws the points that are left; before it, the
// last line was on the screen.
TEST(DigitizeSession, UndoRedrawsThePointsLeft) {
    const std::vector<Reading> readings = {{10, 10, 0}, {50, 10, 1}, {50, 50, 1}};
    struct Case {
        const char* keys;
        bool last_line_shown;
    };
    for (const Case c : {Case{"\rEEE", true}, Case{"\rEEEU", false}}) {
        SCOPED_TRACE(c.keys);
        DigitizeBench bench(3, screen_readings(readings));
        bench.run(c.keys);  // the keys run out with the points on the graphics screen
        ASSERT_TRUE(bench.display.graphics_shown());
        EXPECT_EQ(bench.display.pixel(30, 10), 3);
        EXPECT_EQ(bench.display.pixel(50, 30), c.last_line_shown ? 3 : 0);
    }
}

// Ctrl+Break while the plotter keeps the link waiting (its readings used up)
// returns to the text screen with nothing written.
TEST(DigitizeSession, CtrlBreakEndsTheWait) {
    struct Case {
        int plotter_type;
        const char* keys;
        std::string sent;
    };
    const Case cases[] = {
        {3, "\rEE", "SC0,319,0,199\rDP;\rOD;\rDP;\rOD;\r"},
        {2, "\rMD", std::string(type2_init) + "?\r0\r?\r0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter_type);
        DigitizeBench bench(c.plotter_type, screen_readings({{10, 20, 1}}));
        bench.input.ctrl_break = true;
        bench.run(c.keys);
        EXPECT_EQ(bench.raw(), c.sent);
        EXPECT_FALSE(bench.working_file_written());
        EXPECT_FALSE(bench.display.graphics_shown());
        EXPECT_EQ(bench.test.state.screen_state, 1);
        EXPECT_EQ(bench.events.beeps, 1);
        EXPECT_FALSE(bench.test.files.is_open(1));
    }
}

TEST(DigitizeSession, WithoutPlotterReturnsAtOnce) {
    DigitizeBench bench(0, {});
    bench.run("");
    EXPECT_EQ(bench.plotter.raw_file(), std::filesystem::path());
    EXPECT_TRUE(bench.events.modes.empty());
    EXPECT_TRUE(bench.events.statuses.empty());
    EXPECT_EQ(bench.events.beeps, 0);
}

// The window title follows the point count and names the plotter family.
TEST(DigitizeSession, TitleShowsPointCountAndFamily) {
    struct Case {
        int plotter_type;
        const char* keys;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {1,
         "\rEEUW",
         {"DIGITIZE HP-GL - 0 points", "DIGITIZE HP-GL - 1 point", "DIGITIZE HP-GL - 2 points",
          "DIGITIZE HP-GL - 1 point", ""}},
        {2, "\rMW", {"DIGITIZE type 2 - 0 points", "DIGITIZE type 2 - 1 point", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter_type);
        DigitizeBench bench(c.plotter_type, screen_readings({{10, 20, 0}, {30, 40, 1}, {0, 0, 1}}));
        bench.run(c.keys);
        std::vector<std::string> titles = bench.events.statuses;
        std::erase_if(titles,
                      [](const std::string& t) { return t.starts_with("Plot"); });  // the plotter's own
        EXPECT_EQ(titles, c.titles);
    }
}

// The instructions of each family from row 3; with one display the prompt
// to continue follows with its line entry, with two displays they stay on
// the monochrome display while the points come on the colour display.
TEST(DigitizeSession, InstructionsOfEachFamily) {
    const std::vector<std::string> closing = {
        "      or the U key on the keyboard to undo the previous point.",
        "",
        "Repeat the above steps until all points are digitized, then press",
        "the w key on the keyboard to write onto the temporary graph file.",
    };
    std::vector<std::string> hpgl = {
        "1. Position the digitizing sight and set it to pen up or pen down status.",
        "2. Press the ENTER button on the plotter.",
        "3. Press the E key on the keyboard to enter a point.",
    };
    std::vector<std::string> type2 = {
        "1. Position the digitizing sight.",
        "2. Press the DIGITIZE button on the plotter.",
        "3. Press the D key on the keyboard to draw up to the new point,",
        "      or the M key on the keyboard to move to the new point,",
    };
    hpgl.insert(hpgl.end(), closing.begin(), closing.end());
    type2.insert(type2.end(), closing.begin(), closing.end());
    struct Case {
        int plotter_type;
        bool two_displays;
        const char* keys;  // the keys run out there
        const std::vector<std::string>& lines;
        std::vector<std::string> after;  // the rows that follow
    };
    const Case cases[] = {
        {1, false, "x", hpgl, {"", "Press any key to continueX"}},  // in the line entry
        {2, false, "d", type2, {"", "Press any key to continueD"}},
        {3, true, "E", hpgl, {"", ""}},  // at the second point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter_type);
        DigitizeBench bench(c.plotter_type, screen_readings({{10, 20, 1}}));
        const TextGrid* grid = &bench.test.adapter.colour.text;
        if (c.two_displays) {
            bench.test.adapter.two_displays = true;
            bench.display.set_equipment_byte(equipment_monochrome);
            bench.test.state.screen_state = 0;
            grid = &bench.test.adapter.monochrome;
        }
        bench.run(c.keys);
        std::vector<std::string> expected = c.lines;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        std::vector<std::string> rows;
        for (int row = 3; row < 3 + static_cast<int>(expected.size()); ++row)
            rows.push_back(testing::row_trimmed(*grid, row));
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(bench.display.adapter().colour.mode == VideoMode::graphics, c.two_displays);
        if (c.two_displays) {
            EXPECT_EQ(bench.display.pixel(10, 20), 3);
        }
    }
}

}  // namespace
}  // namespace dova
