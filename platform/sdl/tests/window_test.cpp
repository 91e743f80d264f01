// The window on SDL's dummy video driver, which needs no display: the status
// strip and title, the first size, the wait after a fatal ending; and the
// whole program in such a window, kept open by a fatal ending and ended by
// SIGTERM.
#include "platform/sdl/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/window_layout.h"

// Declared for posix_spawn, which hands the children this process's environment, including the
// dummy drivers set in SetUp.
extern char** environ;

namespace dova {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class DummyDisplay : public ::testing::Test {
protected:
    // The drivers are chosen through the environment before any window opens, so SDL starts on the
    // dummy display and audio without a host display.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::unique_ptr<Window> open(WindowOptions options) {
        std::unique_ptr<Window> window = Window::open(adapter, options, notice);
        // The test reaches the SDL window by looking through window IDs 1 to 255 for a title
        // starting with "DOVA". Once one is found it is kept, so a test that opens a second window
        // must reset sdl_window first, as the hold test does.
        for (Uint32 id = 1; id < 256 && sdl_window == nullptr; ++id) {
            SDL_Window* candidate = SDL_GetWindowFromID(id);
            if (candidate != nullptr && std::string(SDL_GetWindowTitle(candidate)).rfind("DOVA", 0) == 0)
                sdl_window = candidate;
        }
        return window;
    }

    WindowSize size() const {
        WindowSize size;
        SDL_GetWindowSize(sdl_window, &size.width_px, &size.height_px);
        return size;
    }

    // How many pixels of a row band show this colour.
    int pixels_of(Uint8 red, Uint8 green, Uint8 blue, int first_row, int rows) const {
        SDL_Surface* surface = SDL_GetWindowSurface(sdl_window);
        const Uint32 wanted = SDL_MapRGB(surface->format, red, green, blue);
        int count = 0;
        for (int y = first_row; y < first_row + rows; ++y) {
            // Rows are read as 32-bit pixels and stepped by the surface's pitch, which can exceed
            // the width times four.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                              y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                count += row[x] == wanted ? 1 : 0;
        }
        return count;
    }

    Adapter adapter;
    std::string notice;
    SDL_Window* sdl_window = nullptr;
};

TEST_F(DummyDisplay, TheStatusLineGoesInTheStripBelowThePictureAndInTheTitle) {
    std::unique_ptr<Window> window = open({2, false, false, true});
    ASSERT_NE(sdl_window, nullptr);
    // 640 x 412 is scale 2 with the strip. Before any status, the strip's 12 rows hold none of the
    // status colour; afterwards more than 100 pixels show it, while the picture rows show none.
    EXPECT_EQ(size(), (WindowSize{640, 412}));
    window->read_key();
    EXPECT_EQ(pixels_of(0xD0, 0xD0, 0xD0, 400, 12), 0);  // nothing said yet
    window->status("Printed 32,571 bytes to /tmp/LPT1.PRN");
    window->read_key();
    EXPECT_STREQ(SDL_GetWindowTitle(sdl_window), "DOVA - Printed 32,571 bytes to /tmp/LPT1.PRN");
    EXPECT_GT(pixels_of(0xD0, 0xD0, 0xD0, 400, 12), 100);
    EXPECT_EQ(pixels_of(0xD0, 0xD0, 0xD0, 0, 400), 0);  // the emulated screen keeps its pixels
    int minimum_width = 0, minimum_height = 0;
    // The minimum size is the window at its smallest scale, the one that keeps 80-column text
    // whole.
    SDL_GetWindowMinimumSize(sdl_window, &minimum_width, &minimum_height);
    EXPECT_EQ(minimum_width, 640);
    EXPECT_EQ(minimum_height, 412);
}

TEST_F(DummyDisplay, WithoutTheStripTheTitleStillTells) {
    std::unique_ptr<Window> window = open({2, false, false, false});
    ASSERT_NE(sdl_window, nullptr);
    EXPECT_EQ(size(), (WindowSize{640, 400}));
    window->status("Plotting FARM: 3 of 40 objects");
    window->read_key();
    EXPECT_STREQ(SDL_GetWindowTitle(sdl_window), "DOVA - Plotting FARM: 3 of 40 objects");
}

// The dummy display is 1024 x 768.
TEST_F(DummyDisplay, AFirstWindowTooLargeForTheDisplayOpensSmallerWithANotice) {
    std::unique_ptr<Window> window = open({8, false, false, true});
    ASSERT_NE(sdl_window, nullptr);
    // Scale 3 on the dummy display gives 960 x 612.
    EXPECT_EQ(notice, "--scale 8 does not fit the screen (1024 x 768 usable); the window opens at scale 3");
    EXPECT_EQ(size(), (WindowSize{960, 612}));
}

Uint32 push_event(Uint32, void* event) {
    // Pushes the prepared event from SDL's timer; returning 0 stops the timer after this one call.
    SDL_PushEvent(static_cast<SDL_Event*>(event));
    return 0;
}

SDL_Event key_event(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// After a fatal ending the window stays until a key that is not a lone
// modifier, or until it is closed.
TEST_F(DummyDisplay, HoldWaitsForAKeyOrTheCloseButton) {
    // The left Shift at 150 ms is a lone modifier and must not end the wait; only the a at 300 ms
    // does. The bounds allow 20 ms early and up to a second late.
    struct Case {
        const char* name;
        std::vector<std::pair<int, SDL_Event>> events;  // after ms
        int ends_after_ms;
    } cases[] = {
        {"a key", {{150, key_event(SDLK_LSHIFT)}, {300, key_event(SDLK_a)}}, 300},
        {"the close button", {{200, SDL_Event{SDL_QUIT}}}, 200},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Window> window = open({2, false, false, true});
        window->status("Disk full in Store configuration");
        for (auto& [after_ms, event] : c.events)
            SDL_AddTimer(static_cast<Uint32>(after_ms), push_event, &event);
        const Clock::time_point start = Clock::now();
        window->hold();
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_GE(waited, c.ends_after_ms - 20);
        EXPECT_LT(waited, c.ends_after_ms + 1000);
        EXPECT_STREQ(SDL_GetWindowTitle(sdl_window), "DOVA - Disk full in Store configuration");
        // Cleared so that the next case's open looks up its new window.
        sdl_window = nullptr;
    }
}

// ---- The whole program in a dummy window ----

const fs::path dova_program = fs::path(DOVA_BINARY_DIR) / "app" / "dova";

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramInDummyWindow : public DummyDisplay {
protected:
    void SetUp() override {
        DummyDisplay::SetUp();
        // Uses a folder per process id. A headless run fed an empty key file and pointed at the
        // drives must succeed before each program test.
        folder = fs::temp_directory_path() / ("dova-window-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "none.keys") << "";
        const std::string prepare = dova_program.string() + " --headless --keys " +
                                    (folder / "none.keys").string() + " --root " + root().string();
        ASSERT_EQ(std::system(prepare.c_str()), 0);
    }
    void TearDown() override {
        // A child still running after a failed test is killed and reaped so that it does not
        // outlive the test.
        if (pid > 0 && !ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(folder);
    }
    fs::path root() const { return folder / "drives"; }

    void start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), dova_program.string());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (folder / "stderr.txt").string();
        // The child's standard error goes to stderr.txt, truncated at each start, for the checks
        // and the failure messages.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    bool running() {
        int raw = 0;
        // WNOHANG returns 0 while the child lives. Otherwise its status is recorded, with -1 when
        // it did not exit normally, as when it was killed by a signal.
        if (::waitpid(pid, &raw, WNOHANG) == 0) return true;
        ended = true;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return false;
    }
    // The exit status, or -1 when the program has not ended within two seconds.
    int end_with(int signal_number) {
        ::kill(pid, signal_number);
        const Clock::time_point until = Clock::now() + std::chrono::seconds(2);
        while (running()) {
            if (Clock::now() > until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }

    fs::path folder;
    pid_t pid = -1;
    bool ended = false;
    int status = -1;
};

TEST_F(ProgramInDummyWindow, AFatalEndingKeepsTheWindowWithItsMessage) {
    fs::remove(root() / "A" / "DOVA.PIC");  // the start-up takes the fatal path
    start({"--root", root().string(), "--status-dump", (folder / "status.txt").string()});
    // A program that ended on its own would no longer be running after 1.5 s; still running means
    // the window holds the fatal message.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(running()) << "the window closed by itself: " << read_all(folder / "stderr.txt");
    // SIGTERM ends the held window with exit status 1.
    EXPECT_EQ(end_with(SIGTERM), 1);
    const std::string message = read_all(folder / "stderr.txt");
    EXPECT_NE(message.find(" in "), std::string::npos) << message;
    const std::string status_lines = read_all(folder / "status.txt");
    // rfind starting at size - 2 skips the final newline and finds the one before the last line,
    // so the last status line with its newline must equal all of standard error. With a single
    // line, rfind gives npos, and + 1 makes it 0, the whole file.
    EXPECT_EQ(status_lines.substr(status_lines.rfind('\n', status_lines.size() - 2) + 1), message);
}

TEST_F(ProgramInDummyWindow, SigtermEndsAWindowedRunAtOnceWithItsDumps) {
    start({"--root", root().string(), "--text-dump", (folder / "text.txt").string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(running()) << read_all(folder / "stderr.txt");
    // 143 here and 130 below are 128 plus SIGTERM's 15 and SIGINT's 2, returned as a normal exit,
    // since running() gives -1 for death by a signal.
    EXPECT_EQ(end_with(SIGTERM), 143);
    const std::string text = read_all(folder / "text.txt");  // written on this way out too
    // The text dump must hold 25 lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

TEST_F(ProgramInDummyWindow, TheScaleIsLoweredToFitWithAOneLineNotice) {
    start({"--root", root().string(), "--scale", "8"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(running());
    EXPECT_EQ(end_with(SIGINT), 130);
    // The notice must be the only output on standard error, one line with the "dova: " prefix.
    EXPECT_EQ(read_all(folder / "stderr.txt"),
              "dova: --scale 8 does not fit the screen (1024 x 768 usable); the window opens at scale 3\n");
}

// The dynamic loader's own account (LD_DEBUG) of the libraries each run opens:
// SDL only for a window.
TEST_F(ProgramInDummyWindow, OnlyAWindowLoadsSdl) {
    const std::string drives = root().string();
    std::ofstream(folder / "menu.keys") << "x";
    std::ofstream(folder / "empty.prn") << "";
    struct Case {
        const char* name;
        std::string arguments;
        bool loads_sdl;
    } cases[] = {
        {"headless run", "--headless --keys " + (folder / "menu.keys").string() + " --root " + drives, false},
        {"render", "render --root " + drives + " FARM -o " + (folder / "farm.png").string(), false},
        {"print-preview",
         "print-preview " + (folder / "empty.prn").string() + " -o " + (folder / "page.png").string(), false},
        {"window", "--root " + drives, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window waits for keys: a timeout ends it once it is up.
        const std::string command = "LD_DEBUG=files timeout -s TERM 2 " + dova_program.string() + " " +
                                    c.arguments + " >/dev/null 2>" + (folder / "loader.txt").string();
        // The exit status is ignored, since the timeout ends the window run, which std::system
        // then reports as a failure.
        std::system(command.c_str());
        const std::string loader = read_all(folder / "loader.txt");
        // Every run is expected to load libpng16, so its absence means the loader's account is
        // missing, not that SDL was left out.
        ASSERT_NE(loader.find("libpng16"), std::string::npos) << "no account from the loader";
        EXPECT_EQ(loader.find("libSDL2") != std::string::npos, c.loads_sdl);
    }
}

}  // namespace
}  // namespace dova
