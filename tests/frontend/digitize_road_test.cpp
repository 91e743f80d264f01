// A whole digitize session in the real program, headless, for each plotter
// family: the plotter type set with main option 5, the readings of the
// built-in plotter's sight from --digitizer, the keys from the script, and
// the plotter's raw file and the graph file that result, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/pseudo_terminal.h"

namespace dova {
namespace {

using testing::HeadlessRun;

// The conversion's example figure; the last reading answers type 2's W.
constexpr const char* readings =
    "# the example figure\n"
    "100 50 0\n"
    "120 50\n"
    "130,60,1\n"
    "130 40 1\n"
    "100 50 1\n"
    "reply:   300  200\n";

TEST(DigitizeRoad, ADigitisedFigureBecomesAGraphFile) {
    struct Case {
        const char* plotter;  // the answer to option 5's plotter question
        const char* keys;     // from the press-any-key prompt to W
        std::string sent;
    };
    const Case cases[] = {
        {"1", "{Enter}EEEEEW",
         "\x1b.I255;7;13:\rSC0,319,0,199\rDP;\rOD;\rDP;\rOD;\rDP;\rOD;\rDP;\rOD;\rDP;\rOD;\rDP;\rDC;\r"},
        {"2", "{Enter}mdddDW", "\x01P&17,48,0,0,13,0,0,1,26\r?\r0\r?\r0\r?\r0\r?\r0\r?\r0\r?\r0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter);
        HeadlessRun run;
        std::ofstream(run.folder.path() / "sight.txt") << readings;
        const std::string script = std::string("x5{Enter}A{Enter}{Enter}{Enter}{Enter}") + c.plotter +
                                   "{Enter}3{Enter}" + c.keys + "{Esc}pic{Enter}{Esc}";
        ASSERT_EQ(run.run(script, "--digitizer " + run.path("sight.txt")), 0) << run.stderr_text;
        EXPECT_EQ(run.drive_file('A', "PIC.GRF"),
                  "\"D\",0,100,40,3,4,0,0,30,20,1,9,0,0,0\r\n\"\"\r\n\"BD10R20F10U20M-30,10\"\r\n\x1a");
        EXPECT_EQ(testing::read_all(run.root / "PLOTS" / "PLOT0001.RAW"), c.sent);
        EXPECT_EQ(run.dump("events.txt"),
                  "mode text80\nmode graphics\nmode text80\nmode graphics\nmode text80\n");
    }
}

// After W the editing run goes on at the function-key menu: a LINES figure
// is appended after the digitised object, and the run ends under a name.
TEST(DigitizeRoad, TheEditingRunGoesOnAfterTheDigitisedObject) {
    HeadlessRun run;
    std::ofstream(run.folder.path() / "sight.txt") << "100 50 0\n120 50\n130 60\n";
    const std::string script =
        "x5{Enter}A{Enter}{Enter}{Enter}{Enter}1{Enter}3{Enter}{Enter}EEEW"
        "{F5}D666666D{Enter}W{Esc}"
        "{Esc}pic{Enter}{Esc}";
    ASSERT_EQ(run.run(script, "--digitizer " + run.path("sight.txt")), 0) << run.stderr_text;
    EXPECT_EQ(run.drive_file('A', "PIC.GRF"),
              "\"D\",0,100,50,3,4,0,0,30,10,1,9,0,0,0\r\n\"\"\r\n\"R20F10\"\r\n"
              "\"D\",0,164,104,3,4,0,0,60,0,1,9,0,0,0\r\n\"\"\r\n\"R60\"\r\n\x1a");
}

// The built-in plotter's readings used up, the link waits for the next
// point until {Break}: a beep, the main menu, nothing written.
TEST(DigitizeRoad, BreakEndsTheWaitOnTheBuiltInPlotter) {
    struct Case {
        const char* plotter;
        const char* keys;
        std::string sent;
    };
    const Case cases[] = {
        {"3", "{Enter}EE", "SC0,319,0,199\rDP;\rOD;\rDP;\rOD;\r"},
        {"2", "{Enter}MD", "\x01P&17,48,0,0,13,0,0,1,26\r?\r0\r?\r0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotter);
        HeadlessRun run;
        std::ofstream(run.folder.path() / "sight.txt") << "100 50 0\n";
        const std::string script = std::string("x5{Enter}A{Enter}{Enter}{Enter}{Enter}") + c.plotter +
                                   "{Enter}3{Enter}" + c.keys + "{Break}{Esc}";
        ASSERT_EQ(run.run(script, "--digitizer " + run.path("sight.txt")), 0) << run.stderr_text;
        EXPECT_EQ(testing::read_all(run.root / "PLOTS" / "PLOT0001.RAW"), c.sent);
        EXPECT_FALSE(std::filesystem::exists(run.root / "A" / "DOVAT.GRF"));
        const std::vector<std::string> events = testing::lines_of(run.dump("events.txt"));
        EXPECT_NE(std::find(events.begin(), events.end(), "beep"), events.end());
        EXPECT_EQ(events.back(), "mode text80");
    }
}

// Over a serial device, a plotter that never answers the request for a point
// is broken off the same way.
TEST(DigitizeRoad, BreakEndsTheWaitOnASilentSerialPlotter) {
    const testing::PseudoTerminal silent_plotter;
    ASSERT_FALSE(silent_plotter.device().empty());
    const std::string& device = silent_plotter.device();
    HeadlessRun run;
    const int status = run.run("x5{Enter}A{Enter}{Enter}{Enter}{Enter}1{Enter}3{Enter}{Enter}E{Break}{Esc}",
                               "--com1 " + device);
    EXPECT_EQ(silent_plotter.receive(64, 0), "\x1b.I255;7;13:\rSC0,319,0,199\rDP;\rOD;\r");
    EXPECT_EQ(status, 0) << run.stderr_text;
    EXPECT_FALSE(std::filesystem::exists(run.root / "A" / "DOVAT.GRF"));
    const std::vector<std::string> events = testing::lines_of(run.dump("events.txt"));
    EXPECT_NE(std::find(events.begin(), events.end(), "beep"), events.end());
}

}  // namespace
}  // namespace dova
