// The working file as the user's safety net, tested for real: the headless
// program draws many LINES objects and is killed (SIGKILL) at moments spread
// over the run; started again on the same drives, it recovers every object
// whose record is whole on the disk, and nothing else, and keeps them under a
// name. A record is whole once its W has been written: write_object hands the
// record to the operating system in one write and syncs it before the arrow
// comes back, so what a killed process leaves is every W before the kill, at
// most one record cut off at its end, and nothing after it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/background_program.h"
#include "tests/support/headless_run.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using testing::file_or_empty;
using testing::read_all;

constexpr int object_total = 80;
constexpr int kill_count = 10;

// Main option 1, then one LINES figure after another, each written with W.
// Figure i starts at a point of its own, so every record differs.
std::string drawing_script() {
    std::string script = "x1{Enter}";
    for (int i = 0; i < object_total; ++i) {
        script += "{F5}" + std::string(static_cast<std::size_t>(i % 8), '6') +
                  std::string(static_cast<std::size_t>(i / 8 % 5), '2') + "D66D3D{Enter}W";
    }
    return script;
}

// The records of a graph file of drawing objects, one string each.
std::vector<std::string> split_records(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string::npos) break;
        lines.push_back(file.substr(at, end + 2 - at));
        at = end + 2;
    }
    std::vector<std::string> records;
    for (std::size_t line = 0; line < lines.size();) {
        std::vector<std::string> items;
        std::istringstream header(lines[line]);
        for (std::string item; std::getline(header, item, ',');)
            items.push_back(item);
        if (items.size() != 15 || items[0] != "\"D\"") return {};
        const std::size_t count = 1 + std::stoul(items[1]) + std::stoul(items[10]) + 1;
        std::string record;
        for (std::size_t i = 0; i < count && line < lines.size(); ++i)
            record += lines[line++];
        records.push_back(record);
    }
    return records;
}

// How many of the records lie whole at the start of `bytes`.
int whole_records(const std::vector<std::string>& records, const std::string& bytes) {
    std::size_t at = 0;
    int whole = 0;
    for (const std::string& record : records) {
        if (bytes.compare(at, record.size(), record) != 0) break;
        at += record.size();
        ++whole;
    }
    return whole;
}

std::string joined(const std::vector<std::string>& records, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += records[static_cast<std::size_t>(i)];
    return bytes;
}

using Program = testing::BackgroundProgram;

class RecoveryAfterKill : public testing::KilledRunTest {
protected:
    void SetUp() override {
        KilledRunTest::SetUp();
        if (HasFatalFailure()) return;
        write_keys("draw.keys", drawing_script());
    }
};

TEST_F(RecoveryAfterKill, EveryWholeRecordOnTheDiskIsRecoveredAndNothingElse) {
    // The whole run once: the records every killed run must be a beginning of.
    const fs::path full_root = fresh_root("full");
    ASSERT_EQ(Program(full_root, path("draw.keys"), path("errors.txt")).wait(), 0)
        << read_all(path("errors.txt"));
    const std::string full = read_all(full_root / "A" / "DOVAT.GRF");
    const std::vector<std::string> records = split_records(full);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(object_total));
    ASSERT_EQ(joined(records, object_total), full) << "the script leaves the working file open";

    std::set<int> mid_run_counts;
    std::string counts;  // whole records at each kill, for the report
    for (int k = 0; k < kill_count; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const fs::path root = fresh_root("kill" + std::to_string(k));
        const fs::path working = root / "A" / "DOVAT.GRF";
        // Kill k comes once a k-th part of the records is on the disk (none
        // for the first: at start-up), and then a little later, by a delay
        // that puts it at a different point of the next object's making: in
        // the tool, the placement step or the write and its sync.
        const int target = object_total * k / kill_count;
        const auto extra = std::chrono::microseconds(700 * (k * 7 % kill_count));

        // While it runs: the whole records seen on the disk, each a W that had completed.
        Program program(root, path("draw.keys"), path("errors.txt"));
        ASSERT_TRUE(program.started());
        int seen = 0;
        while (seen < target && program.running()) {
            seen = whole_records(records, file_or_empty(working));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(extra);
        program.kill_now();

        const std::string left = file_or_empty(working);
        ASSERT_EQ(left, full.substr(0, left.size())) << "only whole records and the start of one more";
        const int whole = whole_records(records, left);
        EXPECT_GE(whole, seen);
        if (whole > 0 && whole < object_total) mid_run_counts.insert(whole);
        counts += " " + std::to_string(whole);

        // Started again: the recovery question only when there is something to recover.
        std::string again = "x1{Enter}";
        if (!left.empty()) again += "Y{Enter}";
        again += whole > 0 ? "{Esc}SAVED{Enter}" : "{Esc}";
        write_keys("again.keys", again);
        ASSERT_EQ(Program(root, path("again.keys"), path("errors.txt")).wait(), 0)
            << read_all(path("errors.txt"));

        EXPECT_FALSE(fs::exists(working));
        if (whole > 0) {
            EXPECT_EQ(read_all(root / "A" / "SAVED.GRF"), joined(records, whole) + "\x1A")
                << whole << " records";
            EXPECT_FALSE(fs::exists(root / "A" / "DOVAX.GRF"));
        } else {
            EXPECT_FALSE(fs::exists(root / "A" / "SAVED.GRF"));
        }
        fs::remove_all(root);
    }
    EXPECT_GE(mid_run_counts.size(), 3u)
        << "the kills are to land at different moments of the drawing; records left:" << counts;
}

}  // namespace
}  // namespace dova
