// Finding a DOS name's host file, and the kept copies of small files read
// again and again: a kept copy is used only while the file is unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/dos_files.h"
#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

using testing::failure_code;

fs::path make_drives(const testing::TempRoot& root) {
    for (const char* d : {"A", "B", "C", "D"})
        fs::create_directories(root.path() / d);
    return root.path();
}

std::string read_input(DosFiles& files, std::string_view name) {
    files.open(2, name, FileMode::input);
    std::string text;
    while (!files.at_end(2))
        text += files.read_byte(2);
    files.close(2);
    return text;
}

std::string read_record(DosFiles& files, std::string_view name, int record_number) {
    files.open(3, name, FileMode::random);
    const Record record = files.get_record(3, record_number);
    files.close(3);
    return std::string(record.begin(), record.end());
}

std::string record_text(std::string text) {
    text.resize(record_size, ' ');
    return text;
}

TEST(FileLookup, TheUpperCaseNameComesBeforeOtherCases) {
    testing::TempRoot root;
    DosFiles files(make_drives(root));
    root.put_file('B', "house.grf", "lower");
    root.put_file('B', "HOUSE.GRF", "upper");
    root.put_file('B', "Roof.Grf", "mixed");
    EXPECT_EQ(read_input(files, "B:house.grf"), "upper");
    EXPECT_EQ(files.host_path("B:House.GRF"), root.path() / "B" / "HOUSE.GRF");
    EXPECT_EQ(read_input(files, "B:ROOF.GRF"), "mixed");
    // Among many other files, a name in another case is still found, and a new one is upper-case.
    for (int i = 0; i < 300; ++i)
        root.put_file('C', "other" + std::to_string(i) + ".txt", "");
    root.put_file('C', "wall.grf", "wall");
    EXPECT_EQ(read_input(files, "C:WALL.GRF"), "wall");
    files.save_file("C:NEW.GRF", "new");
    EXPECT_TRUE(fs::exists(root.path() / "C" / "NEW.GRF"));
    EXPECT_EQ(failure_code([&] { files.open(1, "C:../B/HOUSE.GRF", FileMode::input); }), code::bad_file_name);
}

// Files old enough for their copies to be kept: made once for the suite, then
// left to settle for longer than the few seconds within which a change might
// not show in a file's times.
class KeptCopies : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<testing::TempRoot>();
        make_drives(*root_);
        for (const char* name : {"LIB.SYM", "RENAMED.SYM", "REWRITE.SYM", "RECORD.SYM", "TRUNC.SYM"})
            root_->put_file('A', name, record_text("first record") + record_text("second record"));
        for (const char* name : {"FONT.FT1", "REWRITE.FT1", "APPEND.FT1", "OTHER.FT1"})
            root_->put_file('A', name, "glyphs");
        std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    }
    static void TearDownTestSuite() { root_.reset(); }

    static fs::path host(const char* name) { return root_->path() / "A" / name; }

    static std::unique_ptr<testing::TempRoot> root_;
    DosFiles files{root_->path()};
};

std::unique_ptr<testing::TempRoot> KeptCopies::root_;

// With no file descriptor left to open a file, the kept files are still read.
TEST_F(KeptCopies, AreReadWithoutOpeningTheFileAgain) {
    EXPECT_EQ(read_record(files, "LIB.SYM", 2), record_text("second record"));
    EXPECT_EQ(read_input(files, "FONT.FT1"), "glyphs");

    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const int lowest_free = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowest_free, 0);
    ::close(lowest_free);
    rlimit none_left = before;
    none_left.rlim_cur = static_cast<rlim_t>(lowest_free);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none_left), 0);
    std::string library, font;
    const int library_code = failure_code([&] { library = read_record(files, "LIB.SYM", 2); });
    const int font_code = failure_code([&] { font = read_input(files, "FONT.FT1"); });
    const int other = ::open(host("OTHER.FT1").c_str(), O_RDONLY);
    ::setrlimit(RLIMIT_NOFILE, &before);
    files.close_all();

    EXPECT_EQ(library_code, 0);
    EXPECT_EQ(library, record_text("second record"));
    EXPECT_EQ(font_code, 0);
    EXPECT_EQ(font, "glyphs");
    EXPECT_LT(other, 0) << "the limit on open files did not hold";
    if (other >= 0) ::close(other);
}

// Each change made after a copy was kept shows at the next open.
TEST_F(KeptCopies, ChangesShowAtTheNextOpen) {
    const auto rewrite_in_place = [](const fs::path& path, const std::string& bytes) {
        // The same size and the same modification time: only the file's change time tells.
        const auto modified = fs::last_write_time(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        fs::last_write_time(path, modified);
    };
    const std::string new_records = record_text("FIRST RECORD") + record_text("SECOND RECORD");
    const struct {
        const char* what;
        const char* name;
        bool records;  // random file, else input file
        std::function<void(DosFiles&)> change;
        std::string expected;
    } cases[] = {
        {"records rewritten in place", "REWRITE.SYM", true,
         [&](DosFiles&) { rewrite_in_place(host("REWRITE.SYM"), new_records); },
         record_text("SECOND RECORD")},
        {"replaced through a rename", "RENAMED.SYM", true,
         [&](DosFiles&) {
             std::ofstream(root_->path() / "A" / "NEW.TMP", std::ios::binary) << new_records;
             fs::rename(root_->path() / "A" / "NEW.TMP", host("RENAMED.SYM"));
         },
         record_text("SECOND RECORD")},
        {"record written by DOVA", "RECORD.SYM", true,
         [](DosFiles& f) {
             f.open(1, "RECORD.SYM", FileMode::random);
             Record record{};
             const std::string text = record_text("written");
             std::copy(text.begin(), text.end(), record.begin());
             f.put_record(1, 2, record);
             f.close(1);
         },
         record_text("written")},
        {"cut short", "TRUNC.SYM", true, [&](DosFiles&) { fs::resize_file(host("TRUNC.SYM"), record_size); },
         std::string(record_size, '\0')},
        {"font rewritten in place", "REWRITE.FT1", false,
         [&](DosFiles&) { rewrite_in_place(host("REWRITE.FT1"), "GLYPHS"); }, "GLYPHS"},
        {"font appended to by DOVA", "APPEND.FT1", false,
         [](DosFiles& f) {
             f.open(1, "APPEND.FT1", FileMode::append);
             f.write(1, "++");
             f.close(1);
         },
         "glyphs++"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = [&] {
            return c.records ? read_record(files, c.name, 2) : read_input(files, c.name);
        };
        const std::string first = read();
        EXPECT_NE(first, c.expected);
        EXPECT_EQ(read(), first);
        c.change(files);
        EXPECT_EQ(read(), c.expected);
    }
}

}  // namespace
}  // namespace dova
