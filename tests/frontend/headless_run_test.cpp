// Runs of the real dova program, headless, from a key script to the dumps.
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "disk/bundled_diskette.h"
#include "platform/failure.h"
#include "tests/support/pseudo_terminal.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using testing::dova_program;
using testing::HeadlessRun;
using testing::lines_of;
using testing::read_all;

// Linear search over the bundled files by name. It returns an empty view when no file matches,
// which is why the caller asserts non-emptiness first.
std::string_view bundled_file(std::string_view name) {
    for (const BundledFile& file : bundled_diskette()) {
        if (file.name == name) return file.bytes;
    }
    return {};
}

class HeadlessRunTest : public ::testing::Test {
protected:
    // Fails each test at once when the program binary is absent, instead of letting every run
    // report a misleading exit status.
    void SetUp() override {
        if (!fs::exists(dova_program)) GTEST_FAIL() << dova_program << " is not built";
    }
};

// With an empty script the run stops at the title picture. DOVA.PIC is 7 header bytes, 16384 bytes
// of graphics memory and 1 trailing byte, and the vram dump must equal the middle part.
TEST_F(HeadlessRunTest, ScriptUsedUpAtTheTitlePictureLeavesItInTheGraphicsMemory) {
    HeadlessRun run;
    ASSERT_EQ(run.run(""), 0) << run.stderr_text;
    const std::string picture = read_all(run.root / "A" / "DOVA.PIC");
    ASSERT_EQ(picture.size(), 7u + 16384u + 1u);
    EXPECT_EQ(run.dump("vram.bin"), picture.substr(7, 16384));
    EXPECT_EQ(lines_of(run.dump("events.txt")).back(), "mode graphics");
    const std::string png = run.dump("shot.png");
    ASSERT_GT(png.size(), 24u);
    // Bytes 1 to 3 of the PNG signature spell "PNG".
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width and height in the header: the 320 x 200 graphics screen.
    EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]), 320);
    // IHDR stores the width at bytes 16 to 19 and the height at bytes 20 to 23, big-endian. Only
    // the low two bytes are read: 320 = 1 * 256 + 64.
    EXPECT_EQ(static_cast<unsigned char>(png[22]) * 256 + static_cast<unsigned char>(png[23]), 200);
}

TEST_F(HeadlessRunTest, AKeyDismissesTheTitleAndTheMainMenuWaits) {
    HeadlessRun run;
    ASSERT_EQ(run.run("x"), 0) << run.stderr_text;
    const std::vector<std::string> text = run.text();
    ASSERT_EQ(text.size(), 25u);
    for (const std::string& line : text)
        EXPECT_EQ(line.size(), 80u) << line;
    EXPECT_EQ(text[0].substr(25, 4), "DOVA");
    EXPECT_EQ(text[2].substr(0, 26), "Select an option (1 to 5):");
    EXPECT_EQ(text[4].substr(0, 22), "1. Create a graph file");
    EXPECT_EQ(text[8].substr(0, 34), "5. Set up new device configuration");
    EXPECT_EQ(text[24].substr(0, 25), "Press the Esc key to Exit");
    const std::string png = run.dump("shot.png");
    ASSERT_GT(png.size(), 24u);
    // The 80-column text screen is shot 640 pixels wide, not the graphics screen's 320.
    EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]), 640);
}

TEST_F(HeadlessRunTest, EscAtTheMainMenuEndsTheProgramWithAClearedScreen) {
    HeadlessRun run;
    ASSERT_EQ(run.run("x{Esc}"), 0) << run.stderr_text;
    for (const std::string& line : run.text())
        EXPECT_EQ(line, std::string(80, ' '));
}

// "7" is outside 1 to 5, so exactly one beep is recorded and it is the last event.
TEST_F(HeadlessRunTest, AWrongMenuEntryBeepsAndIsRecorded) {
    HeadlessRun run;
    ASSERT_EQ(run.run("x7{Enter}"), 0) << run.stderr_text;
    const std::vector<std::string> events = lines_of(run.dump("events.txt"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "beep");
    EXPECT_EQ(std::count(events.begin(), events.end(), "beep"), 1);
}

TEST_F(HeadlessRunTest, TwoDisplaysPutThePromptsOnTheMonochromeDisplay) {
    HeadlessRun run;
    ASSERT_EQ(run.run("x", "--two-displays"), 0) << run.stderr_text;
    const std::vector<std::string> text = run.text();
    ASSERT_EQ(text.size(), 25u);
    EXPECT_EQ(text[2].substr(0, 26), "Select an option (1 to 5):");
    const std::string png = run.dump("shot.png");
    ASSERT_GT(png.size(), 24u);
    // The screenshot's width is the sum of both displays' widths: 320 + 640 = 960.
    EXPECT_EQ(static_cast<unsigned char>(png[18]) * 256 + static_cast<unsigned char>(png[19]), 320 + 640);
}

// A run killed between writing drive A and making B to D leaves drive A
// alone; the next start makes the drives that are missing.
TEST_F(HeadlessRunTest, FirstUseWritesTheLibraryDisketteAndLaterRunsNeverOverwriteIt) {
    HeadlessRun run;
    ASSERT_EQ(run.run("x{Esc}"), 0) << run.stderr_text;
    ASSERT_FALSE(bundled_diskette().empty());
    for (const BundledFile& file : bundled_diskette()) {
        EXPECT_EQ(read_all(run.root / "A" / std::string(file.name)), file.bytes) << file.name;
    }
    for (const char* drive : {"B", "C", "D"})
        EXPECT_TRUE(fs::is_directory(run.root / drive)) << drive;

    // Imitates a run killed after drive A was written: drive A holds user content and B to D are
    // gone. The next start must recreate B to D, leave DOVA.HLP untouched and leave no A.partial
    // behind.
    std::ofstream(run.root / "A" / "DOVA.HLP", std::ios::binary) << "the user's own help";
    for (const char* drive : {"B", "C", "D"})
        fs::remove_all(run.root / drive);
    ASSERT_EQ(run.run("x{Esc}"), 0) << run.stderr_text;
    EXPECT_EQ(read_all(run.root / "A" / "DOVA.HLP"), "the user's own help");
    for (const char* drive : {"B", "C", "D"})
        EXPECT_TRUE(fs::is_directory(run.root / drive)) << drive;
    EXPECT_FALSE(fs::exists(run.root / "A.partial"));
}

// Without --root the drives go under XDG_DATA_HOME/dova when that variable is an absolute path;
// when it is unset, empty or relative, they go under HOME/.local/share/dova.
TEST_F(HeadlessRunTest, WithoutRootTheDrivesGoToTheUsersDataFolder) {
    struct Case {
        const char* xdg_data_home;  // nullptr: not set
        const char* drives_under;   // relative to the temporary folder
    } cases[] = {
        {"$T/data", "data/dova"},
        {nullptr, "home/.local/share/dova"},
        {"", "home/.local/share/dova"},
        {"relative/data", "home/.local/share/dova"},  // only absolute paths count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg_data_home == nullptr ? "unset" : c.xdg_data_home);
        testing::TempRoot folder;
        const std::string t = folder.path().string();
        std::ofstream(folder.path() / "keys.txt") << "x{Esc}";
        // The command runs inside the temporary folder with XDG_DATA_HOME removed and HOME set
        // into it. A wrongly used relative value would then land inside the same folder and fail
        // the check.
        std::string environment = "cd " + t + " && env -u XDG_DATA_HOME HOME=" + t + "/home";
        if (c.xdg_data_home != nullptr) {
            std::string value = c.xdg_data_home;
            // "$T" at the start of a value stands for the temporary folder: "$T/data" becomes
            // <folder>/data.
            if (value.rfind("$T", 0) == 0) value = t + value.substr(2);
            environment += " XDG_DATA_HOME=" + value;
        }
        const std::string command =
            environment + " " + dova_program.string() + " --headless --keys " + t + "/keys.txt 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(fs::exists(folder.path() / c.drives_under / "A" / "DOVA.SYM"));
    }
}

TEST_F(HeadlessRunTest, AMissingTitlePictureTakesTheFatalPath) {
    HeadlessRun run;
    ASSERT_EQ(run.run(""), 0) << run.stderr_text;
    ASSERT_FALSE(bundled_file("DOVA.PIC").empty());
    fs::remove(run.root / "A" / "DOVA.PIC");
    // Drive A already exists, so this run does not restore the removed picture. It exits with
    // status 1 and the file-not-found message.
    EXPECT_EQ(run.run(""), 1);
    EXPECT_NE(run.stderr_text.find(error_message(code::file_not_found)), std::string::npos)
        << run.stderr_text;
    EXPECT_EQ(run.text().size(), 25u);  // the dumps are written on this way out too
}

TEST_F(HeadlessRunTest, AMalformedScriptIsOneLineAndNothingRuns) {
    HeadlessRun run;
    EXPECT_EQ(run.run("ab\n{Enter}{Bogus}"), 2);
    EXPECT_EQ(lines_of(run.stderr_text).size(), 1u) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find("line 2, column 8: unknown key {Bogus}"), std::string::npos)
        << run.stderr_text;
    EXPECT_FALSE(fs::exists(run.path("text.txt")));
}

// A plot job whose plotter never answers waits until {Break}: the job ends
// with a beep and the main menu is back, where Esc ends the run.
TEST_F(HeadlessRunTest, BreakEndsAPlotJobWhosePlotterNeverAnswers) {
    const testing::PseudoTerminal silent_plotter;
    ASSERT_FALSE(silent_plotter.device().empty());
    const std::string& device = silent_plotter.device();
    HeadlessRun run;
    // Plotter type 1 with main option 5, then a horizontal plot of the sample drawing.
    const int status = run.run(
        "x5{Enter}A{Enter}{Enter}{Enter}{Enter}1{Enter}2{Enter}H{Enter}FARM{Enter}{Enter}"
        "{Break}{Esc}",
        "--com1 " + device);
    // What reached the plotter: up to the first enquiry, which it never answers.
    EXPECT_EQ(silent_plotter.receive(64, 0), "\x1b.I255;7;13:\rVS\r\x07\r");
    EXPECT_EQ(status, 0) << run.stderr_text;
    const std::vector<std::string> events = lines_of(run.dump("events.txt"));
    EXPECT_NE(std::find(events.begin(), events.end(), "beep"), events.end());
}

// A drive root that cannot be made (here: below a plain file) is a one-line
// error and status 2, for the interactive program and for a subcommand alike.
TEST_F(HeadlessRunTest, AnUnusableDriveRootIsAOneLineError) {
    testing::TempRoot folder;
    std::ofstream(folder.path() / "plain-file") << "not a folder";
    // The drive root cannot be created because its parent is a plain file.
    const std::string root = (folder.path() / "plain-file" / "drives").string();
    const std::string stderr_file = (folder.path() / "stderr.txt").string();
    std::ofstream(folder.path() / "keys.txt") << "x";
    const std::string runs[] = {
        "--headless --keys " + (folder.path() / "keys.txt").string() + " --root " + root,
        "render --root " + root + " PICTURE -o " + (folder.path() / "out.png").string(),
    };
    for (const std::string& arguments : runs) {
        SCOPED_TRACE(arguments);
        const std::string command = dova_program.string() + " " + arguments + " 2>" + stderr_file;
        // std::system returns a raw wait status; WIFEXITED and WEXITSTATUS extract the exit code
        // from it.
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        const std::vector<std::string> lines = lines_of(read_all(stderr_file));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("dova: ", 0), 0u) << lines[0];
    }
}

}  // namespace
}  // namespace dova
