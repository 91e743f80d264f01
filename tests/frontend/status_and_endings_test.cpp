// The program at its edges, run as a user runs it: the status lines a run
// shows (--status-dump), the one-line failures before the system starts, and
// the endings by Ctrl+C and SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/pseudo_terminal.h"

extern char** environ;

namespace dova {
namespace {

namespace fs = std::filesystem;
using testing::dova_program;
using testing::HeadlessRun;
using testing::lines_of;
using testing::read_all;

std::string absolute_text(const fs::path& path) {
    return fs::absolute(path).lexically_normal().string();
}

std::vector<std::string> status_lines(HeadlessRun& run, std::string_view script) {
    EXPECT_EQ(run.run(script, "--status-dump " + run.path("status.txt")), 0) << run.stderr_text;
    return lines_of(run.dump("status.txt"));
}

TEST(StatusLines, TheFirstStartNamesTheDriveRootAndLaterStartsDoNot) {
    HeadlessRun run;
    EXPECT_EQ(status_lines(run, "x"),
              std::vector<std::string>{"First start: drives A to D are the folders A to D in " +
                                       absolute_text(run.root)});
    EXPECT_EQ(status_lines(run, "x"), std::vector<std::string>{});
}

// Option 4 shows a drawing without a word on the screen: the keys go in the
// status line, and F2 says how much went to which printer file.
TEST(StatusLines, ADrawingShownNamesItsKeysAndAPrintSaysWhereItWent) {
    HeadlessRun run;
    status_lines(run, "x");
    const std::vector<std::string> lines = status_lines(run, "x4{Enter}FARM{Enter}{F2}{Esc}");
    const fs::path printer_file = run.root / "LPT1.PRN";
    ASSERT_TRUE(fs::exists(printer_file));
    const std::string size = std::to_string(fs::file_size(printer_file));
    ASSERT_GT(size.size(), 3u);  // the count is grouped by thousands
    const std::string grouped = size.substr(0, size.size() - 3) + "," + size.substr(size.size() - 3);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Enter next, F2 print, Esc menu",
                                        "Printed " + grouped + " bytes to " + absolute_text(printer_file)}));
}

// The built-in plotter answers at once: the progress counts objects (never a
// wait on a link that is not there) and the end names the drawing made. The
// sample drawing FARM holds 7 objects; Enter answers each request for a pen
// change, and beeps at the main menu once the job is done.
TEST(StatusLines, APlotCountsItsObjectsAndNamesTheDrawing) {
    HeadlessRun run;
    status_lines(run, "x");
    const std::vector<std::string> lines =
        status_lines(run,
                     "x5{Enter}A{Enter}{Enter}{Enter}{Enter}1{Enter}2{Enter}H{Enter}FARM{Enter}{Enter}"
                     "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}");
    std::vector<std::string> expected;
    for (int sent = 1; sent <= 7; ++sent)
        expected.push_back("Plotting FARM: " + std::to_string(sent) + " of 7 objects");
    const fs::path drawing = run.root / "PLOTS" / "PLOT0001.SVG";
    expected.push_back("Plot 1 drawn: " + absolute_text(drawing));
    EXPECT_EQ(lines, expected) << run.stderr_text;
    EXPECT_TRUE(fs::exists(drawing));
}

// A real plotter that keeps the handshake waiting for more than half a
// second: the status line says so and names the way out.
TEST(StatusLines, APlotterThatKeepsTheLinkWaitingIsNamed) {
    const testing::PseudoTerminal silent_plotter;
    ASSERT_FALSE(silent_plotter.device().empty());
    HeadlessRun run;
    status_lines(run, "x");
    // {Idle 60}: sixty questions for Ctrl+Break, one each 20 ms of waiting.
    EXPECT_EQ(run.run("x5{Enter}A{Enter}{Enter}{Enter}{Enter}1{Enter}2{Enter}H{Enter}FARM{Enter}{Enter}"
                      "{Idle 60}{Break}{Esc}",
                      "--com1 " + silent_plotter.device() + " --status-dump " + run.path("status.txt")),
              0)
        << run.stderr_text;
    EXPECT_EQ(lines_of(run.dump("status.txt")),
              std::vector<std::string>{"Waiting for the plotter (Ctrl+Break stops)"});
}

TEST(StatusLines, AFatalEndingLeavesItsMessageAsTheLastLine) {
    HeadlessRun run;
    status_lines(run, "x");
    fs::remove(run.root / "A" / "DOVA.PIC");
    EXPECT_EQ(run.run("", "--status-dump " + run.path("status.txt")), 1);
    const std::vector<std::string> lines = lines_of(run.dump("status.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back() + "\n", run.stderr_text);
}

struct StartFailure {
    const char* name;
    std::string arguments;  // after the program; ROOT and KEYS stand for a usable root and key script
    const char* says;       // part of the one line
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Before the system starts, each failure is one line in plain words with
// what to do, and status 2.
TEST(StartFailures, AreOneLineWithWhatToDo) {
    testing::TempRoot folder;
    std::ofstream(folder.path() / "keys.txt") << "x";
    std::ofstream(folder.path() / "plain-file") << "not a folder";
    const StartFailure cases[] = {
        {"headless without keys", "--headless --root ROOT", "--headless needs --keys FILE"},
        {"keys without headless", "--keys KEYS --root ROOT", "--keys needs --headless"},
        {"root is a file", "--headless --keys KEYS --root FILE", "is a file, not a folder; give a folder"},
        {"root below a file", "--headless --keys KEYS --root FILE/drives", "cannot create the drive folder"},
        {"no display", "--root ROOT", "with --headless --keys FILE"},
    };
    for (const StartFailure& failure : cases) {
        SCOPED_TRACE(failure.name);
        std::string arguments = replaced(failure.arguments, "ROOT", (folder.path() / "drives").string());
        arguments = replaced(arguments, "KEYS", (folder.path() / "keys.txt").string());
        arguments = replaced(arguments, "FILE/", (folder.path() / "plain-file").string() + "/");
        arguments = replaced(arguments, "--root FILE", "--root " + (folder.path() / "plain-file").string());
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                    dova_program.string() + " " + arguments + " 2>" +
                                    (folder.path() / "stderr.txt").string();
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        const std::vector<std::string> lines = lines_of(read_all(folder.path() / "stderr.txt"));
        ASSERT_EQ(lines.size(), 1u) << read_all(folder.path() / "stderr.txt");
        EXPECT_EQ(lines[0].rfind("dova: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(failure.says), std::string::npos) << lines[0];
    }
}

TEST(StartFailures, AWrongOptionShowsTheUsage) {
    testing::TempRoot folder;
    const std::string command =
        dova_program.string() + " --no-such-option 2>" + (folder.path() / "err").string();
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_GT(WEXITSTATUS(raw), 100);
    const std::string text = read_all(folder.path() / "err");
    EXPECT_NE(text.find("--no-such-option"), std::string::npos) << text;
    EXPECT_NE(text.find("Usage: dova"), std::string::npos) << text;
}

// A run started in the background; the test ends it with a signal.
class Started {
public:
    explicit Started(std::vector<std::string> arguments, const fs::path& stderr_file) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        spawned_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Started() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool spawned() const { return spawned_; }
    bool running() {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == 0) return true;
        ended_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return false;
    }
    // The exit status once it has ended, or -1 when it is still running at the deadline.
    int end_by(int signal_number, std::chrono::milliseconds deadline) {
        ::kill(pid_, signal_number);
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (running()) {
            if (std::chrono::steady_clock::now() > until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    bool spawned_ = false;
    bool ended_ = false;
    int status_ = -1;
};

// Ctrl+C and SIGTERM end a run as closing the window does: at once, with the
// dumps written and every file as it is; the status says which signal.
TEST(Signals, EndARunAtOnceWithItsDumps) {
    struct Case {
        const char* name;
        int signal_number;
        int status;
    } cases[] = {{"Ctrl+C", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run;
        ASSERT_EQ(run.run("x"), 0) << run.stderr_text;
        const std::string drive_a_config = run.drive_file('A', "DOVA.SYM");
        std::string script = "x";
        for (int i = 0; i < 400; ++i)
            script += "{Idle 1000000}";  // far longer than the test waits
        std::ofstream(run.folder.path() / "long.keys") << script;
        Started dova({dova_program.string(), "--headless", "--root", run.root.string(), "--keys",
                      run.path("long.keys"), "--text-dump", run.path("end.txt")},
                     run.folder.path() / "err.txt");
        ASSERT_TRUE(dova.spawned());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(dova.running()) << read_all(run.folder.path() / "err.txt");
        EXPECT_EQ(dova.end_by(c.signal_number, std::chrono::seconds(2)), c.status);
        const std::vector<std::string> text = lines_of(run.dump("end.txt"));
        ASSERT_EQ(text.size(), 25u);
        EXPECT_EQ(text[2].rfind("Select an option (1 to 5):", 0), 0u) << text[2];
        EXPECT_EQ(run.drive_file('A', "DOVA.SYM"), drive_a_config);
    }
}

}  // namespace
}  // namespace dova
