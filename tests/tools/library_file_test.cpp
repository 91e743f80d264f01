// The library reader over a small library file built record by record.
#include "tools/library_file.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::failure_code;

struct Entry {
    std::string name;  // blank for the end entry
    int start;         // relative to the group
    int width = 0;
    int height = 0;
};

void put_integer(std::string& record, std::size_t offset, int value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Records of 128 bytes from record 1 on; records() turns them into file bytes.
class LibraryBuilder {
public:
    LibraryBuilder() { records_.emplace_back(record_size, ' '); }  // record 1: the configuration

    // Appends the index records of entries, 8 to a record; returns the first record.
    int add_index(const std::vector<Entry>& entries) {
        const int first = next_record();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i % 8 == 0) records_.emplace_back(record_size, ' ');
            std::string& record = records_.back();
            const std::size_t offset = (i % 8) * 16;
            std::string name = entries[i].name;
            name.resize(10, ' ');
            record.replace(offset, 10, name);
            put_integer(record, offset + 10, entries[i].start);
            put_integer(record, offset + 12, entries[i].width);
            put_integer(record, offset + 14, entries[i].height);
        }
        return first;
    }

    int add_outline_record(const std::string& text) {
        std::string record = text;
        record.resize(record_size, ' ');
        records_.push_back(record);
        return next_record() - 1;
    }

    int next_record() const { return static_cast<int>(records_.size()) + 1; }

    std::string bytes() const {
        std::string all;
        for (const auto& r : records_)
            all += r;
        return all;
    }

private:
    std::vector<std::string> records_;
};

class LibraryFileTest : public ::testing::Test {
protected:
    // Group 1 at record 2: eight symbols fill the first index record, so the
    // end entry is the first entry of record 3. Outlines follow from record 4.
    void SetUp() override {
        // Relative start r means absolute record r + 2 - 1.
        std::vector<Entry> entries{{"STAR", 3, 24, 16}, {"EMPTY", 5, 0, 0}, {"DOT", 5, 1, 1},
                                   {"S3", 6, 2, 2},     {"S4", 7, 3, 3},    {"S5", 8, 4, 4},
                                   {"S6", 9, 5, 5},     {"S7", 10, 6, 6},   {"", 11}};
        group_table[1] = library.add_index(entries);
        library.add_outline_record("BR5D5");  // record 4: STAR
        library.add_outline_record("L5U5");   // record 5: STAR
        library.add_outline_record("R");      // record 6: DOT
        for (int i = 3; i <= 7; ++i)
            library.add_outline_record("D" + std::to_string(i));
        write_library();
    }

    void write_library() {
        machine.root.put_file('A', "DOVA.SYM", library.bytes());
        if (machine.files.is_open(library_file_number)) close_library(machine.files);
        open_library(machine.files);
    }

    testing::TestMachine machine;
    LibraryBuilder library;
    std::array<int, library_group_count + 1> group_table{};
    GroupIndex index;
};

TEST_F(LibraryFileTest, LoadsIndexEndingAtFirstEntryOfARecord) {
    load_group_index(machine.files, group_table, 1, index);
    EXPECT_EQ(index.group, 1);
    ASSERT_EQ(index.symbol_count, 8);
    EXPECT_EQ(index.names[0], "STAR      ");
    EXPECT_EQ(index.names[7], "S7        ");
    EXPECT_EQ(index.start_records[0], 4);
    EXPECT_EQ(index.start_records[8], 12);  // from the end entry
    EXPECT_EQ(index.widths[0], 24);
    EXPECT_EQ(index.heights[0], 16);
}

TEST_F(LibraryFileTest, ReadsTheRecordsOfASymbol) {
    load_group_index(machine.files, group_table, 1, index);
    const SymbolOutline star = read_symbol(machine.files, index, 0);
    EXPECT_EQ(star.width, 24);
    EXPECT_EQ(star.height, 16);
    ASSERT_EQ(star.strings.size(), 2u);
    EXPECT_EQ(star.strings[0], "BR5D5" + std::string(123, ' '));
    EXPECT_EQ(star.strings[1].substr(0, 5), "L5U5 ");
    EXPECT_EQ(star.strings[1].size(), 128u);
    EXPECT_TRUE(read_symbol(machine.files, index, 1).strings.empty());  // start equals the next start
    EXPECT_EQ(read_symbol(machine.files, index, 7).strings.at(0).substr(0, 2), "D7");
}

TEST_F(LibraryFileTest, FindsSymbolsByTheirFullName) {
    const auto dot = find_symbol_by_name(machine.files, group_table, 1, "DOT       ", index);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->strings.at(0).substr(0, 2), "R ");
    EXPECT_FALSE(find_symbol_by_name(machine.files, group_table, 1, "DOT", index));
    EXPECT_FALSE(find_symbol_by_name(machine.files, group_table, 1, "MISSING   ", index));
}

TEST_F(LibraryFileTest, GroupOutsideTheTableFails) {
    for (const int group : {0, -1, 7, 100}) {
        EXPECT_EQ(failure_code([&] { load_group_index(machine.files, group_table, group, index); }),
                  code::subscript_out_of_range)
            << group;
        EXPECT_EQ(index.group, 0);
    }
    EXPECT_EQ(failure_code([&] { read_symbol(machine.files, index, 0); }), code::subscript_out_of_range);
}

TEST_F(LibraryFileTest, IndexOfMoreThan99SymbolsFails) {
    std::vector<Entry> entries;
    for (int i = 0; i < 100; ++i)
        entries.push_back({"N" + std::to_string(i), 1});
    entries.push_back({"", 1});
    group_table[2] = library.add_index(entries);
    write_library();
    EXPECT_EQ(failure_code([&] { load_group_index(machine.files, group_table, 2, index); }),
              code::subscript_out_of_range);

    // Exactly 99 symbols fit.
    entries.erase(entries.begin() + 99);
    group_table[3] = library.add_index(entries);
    write_library();
    load_group_index(machine.files, group_table, 3, index);
    EXPECT_EQ(index.symbol_count, 99);
    EXPECT_EQ(index.names[98], "N98       ");
}

TEST_F(LibraryFileTest, IndexRunningIntoEmptyRecordsFails) {
    group_table[4] = 500;  // past the end: records read as zeros, never a blank name
    EXPECT_EQ(failure_code([&] { load_group_index(machine.files, group_table, 4, index); }),
              code::subscript_out_of_range);
}

TEST_F(LibraryFileTest, SymbolRecordRangesOutsideTheTableFail) {
    const int first = library.next_record();
    for (int i = 0; i < 21; ++i)
        library.add_outline_record("R");
    // The index comes after the outlines; its starts are relative to it.
    const int base = library.next_record() - 1;
    group_table[5] = library.add_index({{"TWENTY", first - base, 1, 1},
                                        {"BACKWARDS", first + 20 - base, 1, 1},
                                        {"TWENTYONE", first + 10 - base, 1, 1},
                                        {"", first + 31 - base}});
    write_library();
    load_group_index(machine.files, group_table, 5, index);
    ASSERT_EQ(index.symbol_count, 3);
    EXPECT_EQ(read_symbol(machine.files, index, 0).strings.size(), 20u);
    EXPECT_EQ(failure_code([&] { read_symbol(machine.files, index, 1); }), code::subscript_out_of_range);
    EXPECT_EQ(failure_code([&] { read_symbol(machine.files, index, 2); }), code::subscript_out_of_range);
    EXPECT_EQ(failure_code([&] { read_symbol(machine.files, index, 3); }), code::subscript_out_of_range);
}

// A library old enough for its copy to be kept, as it is read for each symbol
// object of a drawing: what was read from the kept copy is found again only
// while the file is unchanged, and the index is left as a fresh read leaves it.
class KeptLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<testing::TempRoot>();
        root_->put_file('A', "DOVA.SYM", library_bytes("BR5D5"));
        std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    }
    static void TearDownTestSuite() { root_.reset(); }

    // Group 1 (STAR, DOT) at record 2, group 2 (RING) at record 3, outlines from record 4.
    static std::string library_bytes(const std::string& star) {
        LibraryBuilder library;
        library.add_index({{"STAR", 3, 24, 16}, {"DOT", 4, 1, 1}, {"", 5}});
        library.add_index({{"RING", 3, 9, 9}, {"", 4}});
        library.add_outline_record(star);
        library.add_outline_record("R");
        return library.bytes();
    }

    std::optional<SymbolOutline> find(int group, const char* name) {
        open_library(files);
        auto symbol = find_symbol_by_name(files, group_table, group, name, index);
        close_library(files);
        return symbol;
    }

    static std::unique_ptr<testing::TempRoot> root_;
    DosFiles files{root_->path()};
    const std::array<int, library_group_count + 1> group_table{0, 2, 3};
    GroupIndex index;
};

std::unique_ptr<testing::TempRoot> KeptLibrary::root_;

TEST_F(KeptLibrary, FindsWhatAFreshReadFindsUntilTheFileChanges) {
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        const auto star = find(1, "STAR      ");
        ASSERT_TRUE(star);
        EXPECT_EQ(star->width, 24);
        ASSERT_EQ(star->strings.size(), 1u);
        EXPECT_EQ(star->strings[0].substr(0, 6), "BR5D5 ");
        EXPECT_FALSE(find(1, "MISSING   "));
        EXPECT_EQ(index.group, 1);
        EXPECT_EQ(index.symbol_count, 2);
        EXPECT_EQ(index.names[1], "DOT       ");
        EXPECT_EQ(index.start_records[2], 6);

        // Another group read into the same index in between.
        const auto ring = find(2, "RING      ");
        ASSERT_TRUE(ring);
        EXPECT_EQ(index.group, 2);
        EXPECT_EQ(index.symbol_count, 1);
        EXPECT_EQ(index.names[0], "RING      ");
        EXPECT_EQ(index.widths[0], 9);
    }

    // The same size and modification time: only the file's change time tells.
    const auto path = root_->path() / "A" / "DOVA.SYM";
    const auto modified = std::filesystem::last_write_time(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << library_bytes("BL7U7");
    std::filesystem::last_write_time(path, modified);
    const auto star = find(1, "STAR      ");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->strings.at(0).substr(0, 6), "BL7U7 ");
}

}  // namespace
}  // namespace dova
