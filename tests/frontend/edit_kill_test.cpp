// Moves and copies of the EDIT tool, killed (SIGKILL) at moments spread from
// the move's rename of the working file to the end of the run: started again
// on the same drives, the program offers the whole drawing, either as it was
// before the move, after the move, or after the copy too, never a mixture
// that drops an object.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/background_program.h"
#include "tests/support/headless_run.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::BackgroundProgram;
using testing::file_or_empty;
using testing::read_all;

constexpr int filler_total = 400;
constexpr int kill_count = 12;

// A small ellipse with the screen colours the title leaves (background 9,
// palette 1), so that a move rewrites it byte for byte.
std::string ellipse(int x, int y, int width, int height) {
    return "\"E\",0," + std::to_string(x) + "," + std::to_string(y) + ",3,4,0,0," + std::to_string(width) +
           "," + std::to_string(height) + ",0,9,1,0,0\r\n";
}

// Filler i lies in the top third of the screen, away from the two objects the
// arrow points at.
std::string filler(int i) {
    return ellipse(i * 13 % 300, i * 7 % 60, 8, 6);
}

// The arrow starts with its tip at (164, 104): inside the object to move.
// Six steps of 10 to the left put the tip at (104, 104), inside the object to copy.
const std::string to_move = ellipse(155, 95, 20, 15);
const std::string moved = ellipse(185, 95, 20, 15);
const std::string to_copy = ellipse(100, 95, 20, 15);
const std::string copied = ellipse(110, 105, 20, 15);

std::string fillers(int first, int last) {
    std::string records;
    for (int i = first; i < last; ++i)
        records += filler(i);
    return records;
}

// The drawing before the move, after it, and after the copy.
const std::string before =
    fillers(0, 100) + to_copy + fillers(100, 200) + to_move + fillers(200, filler_total);
const std::string after_move = fillers(0, 100) + to_copy + fillers(100, filler_total) + moved;
const std::string after_copy = after_move + copied;

// F4 reads the drawing into a new editing run (all but the last written as
// stored, the last placed where it was); F10 moves one object 30 pixels right
// and copies another.
std::string editing_script() {
    return "x1{Enter}{F4}DRAWING{Enter}" + std::to_string(filler_total + 2) + "{Enter}W{Esc}" +
           "{F10}M666W444444CW{Esc}";
}

std::string without_end_byte(std::string bytes) {
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
    return bytes;
}

class EditAfterKill : public testing::KilledRunTest {
protected:
    void SetUp() override {
        KilledRunTest::SetUp();
        if (HasFatalFailure()) return;
        std::ofstream(template_root / "A" / "DRAWING.GRF", std::ios::binary) << before << '\x1A';
        write_keys("edit.keys", editing_script());
    }
};

// The moments of the edit a kill is timed from, seen on the data drive.
enum class Moment {
    rename,     // DOVAX.GRF appears: the move has renamed the working file
    rewriting,  // a new working file beside it has its first objects
    move_done,  // DOVAX.GRF is gone again: the move is over, the copy follows
};

// Polls the data drive until the moment comes; false when the program ended first.
bool wait_for(BackgroundProgram& program, const fs::path& root, Moment moment) {
    const fs::path working = root / "A" / "DOVAT.GRF";
    const fs::path recovery = root / "A" / "DOVAX.GRF";
    bool renamed = false;
    while (program.running()) {
        const bool recovery_there = fs::exists(recovery);
        renamed = renamed || recovery_there;
        switch (moment) {
            case Moment::rename:
                if (recovery_there) return true;
                break;
            case Moment::rewriting:
                if (recovery_there && fs::exists(working) && fs::file_size(working) > 0) return true;
                break;
            case Moment::move_done:
                if (renamed && !recovery_there) return true;
                break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

TEST_F(EditAfterKill, TheWholeDrawingIsOfferedBeforeOrAfterTheEdit) {
    // The whole run once: what it leaves, and how long the move and the copy take.
    const fs::path full_root = fresh_root("full");
    BackgroundProgram full(full_root, path("edit.keys"), path("errors.txt"));
    ASSERT_TRUE(wait_for(full, full_root, Moment::rename)) << read_all(path("errors.txt"));
    const auto renamed = Clock::now();
    ASSERT_TRUE(wait_for(full, full_root, Moment::move_done));
    const auto move_time = Clock::now() - renamed;
    const auto moved_at = Clock::now();
    ASSERT_EQ(full.wait(), 0) << read_all(path("errors.txt"));
    const auto copy_time = Clock::now() - moved_at;
    ASSERT_EQ(read_all(full_root / "A" / "DOVAT.GRF"), after_copy)
        << "the script leaves the working file open";
    EXPECT_FALSE(fs::exists(full_root / "A" / "DOVAX.GRF"));

    struct Kill {
        Moment after;
        Clock::duration delay;
    };
    std::vector<Kill> kills;
    for (int i = 0; i < 4; ++i)
        kills.push_back({Moment::rename, move_time * i / 4});
    for (int i = 0; i < 3; ++i)
        kills.push_back({Moment::rewriting, std::chrono::milliseconds(2 * i)});
    for (int i = 0; i < 5; ++i)
        kills.push_back({Moment::move_done, copy_time * i / 5});

    int mid_rewrite = 0;  // kills that left a partial new working file beside the recovery file
    std::set<std::string> outcomes;
    std::string report;
    // Every kill must leave a whole drawing. That the kills also land before,
    // during and after the edit depends on the machine's load: a series that
    // missed a moment is run again, at most three times in all.
    for (int series = 0; series < 3 && (mid_rewrite < 1 || outcomes.size() < 3); ++series) {
        for (std::size_t k = 0; k < kills.size(); ++k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            const fs::path root = fresh_root("kill" + std::to_string(k));
            const fs::path working = root / "A" / "DOVAT.GRF";
            const fs::path recovery = root / "A" / "DOVAX.GRF";

            BackgroundProgram program(root, path("edit.keys"), path("errors.txt"));
            ASSERT_TRUE(program.started());
            ASSERT_TRUE(wait_for(program, root, kills[k].after));
            std::this_thread::sleep_for(kills[k].delay);
            program.kill_now();

            const std::string left = file_or_empty(working);
            const bool recovery_left = fs::exists(recovery);
            if (recovery_left) {
                EXPECT_EQ(read_all(recovery), before + "\x1A")
                    << "the recovery file is the drawing before the move";
                if (left.size() < after_move.size() - moved.size()) ++mid_rewrite;
            }

            // Started again: the drawing is offered, taken over and kept under a name.
            write_keys("again.keys", "x1{Enter}Y{Enter}{Esc}SAVED{Enter}");
            ASSERT_EQ(BackgroundProgram(root, path("again.keys"), path("errors.txt")).wait(), 0)
                << read_all(path("errors.txt"));
            const std::string saved = without_end_byte(file_or_empty(root / "A" / "SAVED.GRF"));
            const char* outcome = saved == before       ? "before"
                                  : saved == after_move ? "moved"
                                  : saved == after_copy ? "copied"
                                                        : nullptr;
            EXPECT_NE(outcome, nullptr) << "a drawing of " << saved.size() << " bytes, not one of "
                                        << before.size() << " or " << after_copy.size();
            EXPECT_FALSE(fs::exists(working));
            EXPECT_FALSE(fs::exists(recovery));
            if (outcome != nullptr) outcomes.insert(outcome);
            report += std::string(" ") + (outcome ? outcome : "LOST") + (recovery_left ? "(X)" : "");
            fs::remove_all(root);
        }
    }
    EXPECT_GE(mid_rewrite, 1) << "some kills are to land while the working file is rewritten:" << report;
    EXPECT_EQ(outcomes.size(), 3u) << "the kills are to land before, during and after the edit:" << report;
}

}  // namespace
}  // namespace dova
