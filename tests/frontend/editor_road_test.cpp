// The editor's typical road in the real program, headless: main option 1,
// the LINES tool, the placement step, the end of the run under a name, and
// the graph file that results, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace dova {
namespace {

using testing::HeadlessRun;

// From the arrow's start (tip 164,104) to the worked example's points
// (100,50) (120,50) (130,60) (130,40) (100,50); a move to (110,50) is undone.
constexpr const char* lines_figure =
    "77777"
    "4"
    "{Up}{Up}{Up}{Up}"
    "{Left}{Left}{Left}{Left}"
    "D"
    "66D"
    "3D"
    "88D"
    "144D"
    "6M"
    "U"
    "{Enter}";

// One pixel right, scaled up and down, flipped twice, colour 2, a paint point
// of colour 1 at the arrow's starting tip (the middle of the object + 4), W.
constexpr const char* placement = "{Right}UDFF{Alt-2}P{Alt-1}W";

TEST(EditorRoad, ALineDrawingBecomesAGraphFileOnTheDataDrive) {
    HeadlessRun run;
    const std::string script =
        std::string("x1{Enter}{F5}") + lines_figure + placement + "{Esc}{Esc}road{Enter}{Esc}";
    ASSERT_EQ(run.run(script), 0) << run.stderr_text;
    EXPECT_EQ(
        run.drive_file('A', "ROAD.GRF"),
        "\"D\",1,101,40,2,4,0,0,30,20,1,9,0,0,0\r\n1,19,14\r\n\"\"\r\n\"BD10R20F10U20M-30,10\"\r\n\x1a");
    EXPECT_FALSE(std::filesystem::exists(run.root / "A" / "DOVAT.GRF"));
}

TEST(EditorRoad, TheGraphFileIsShownAgainByOptionFour) {
    HeadlessRun run;
    const std::string script =
        std::string("x1{Enter}{F5}") + lines_figure + placement + "{Esc}{Esc}road{Enter}";
    ASSERT_EQ(run.run(script), 0) << run.stderr_text;
    const std::string drawn = run.dump("vram.bin");
    ASSERT_EQ(run.run("x4{Enter}road{Enter}"), 0) << run.stderr_text;
    EXPECT_EQ(run.dump("vram.bin"), drawn) << "option 4 shows exactly what the editor drew";
}

TEST(EditorRoad, WithTwoDisplaysTheToolsInstructionsStayOnTheMonochromeDisplay) {
    HeadlessRun run;
    ASSERT_EQ(run.run("x1{Enter}{F5}D6", "--two-displays"), 0) << run.stderr_text;
    const std::vector<std::string> text = run.text();
    ASSERT_EQ(text.size(), 25u);
    EXPECT_EQ(text[2].substr(0, 55), "Step 1: Use the numeric keypad to move the arrow on the");
    EXPECT_EQ(text[5].substr(0, 41), "        D key to define one end of a line");
    EXPECT_EQ(text[18].substr(0, 17), "        Enter key");
    // The keypad diagram beside lines 0 to 8, in columns 68 to 80.
    EXPECT_NE(text[9].find("Use SHIFT key"), std::string::npos) << text[9];
    EXPECT_NE(text[10].find("to move fast."), std::string::npos) << text[10];
}

}  // namespace
}  // namespace dova
