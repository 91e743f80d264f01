// The SYMBOLS tool over a small library file on drive A: the group menu, the
// symbol list, the loaded group kept, and symbols through the placement step.
#include "tools/symbols_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/text_grid.h"
#include "tests/tools/tool_rig.h"

namespace dova {
namespace {

using testing::ToolRig;

void put_integer(std::string& record, std::size_t offset, int value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A library file: a blank record 1, then for each group its index records
// (8 entries of 16 bytes each) followed by one outline record per symbol.
// Returns the file's bytes and fills the group table.
std::string library_file(const std::vector<std::vector<std::string>>& groups, std::array<int, 7>& table) {
    std::vector<std::string> records{std::string(128, ' ')};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::string>& names = groups[g];
        const int base = static_cast<int>(records.size()) + 1;  // the group's first index record
        table[g + 1] = base;
        const int index_records = static_cast<int>(names.size()) / 8 + 1;
        const int first_outline = index_records + 1;  // relative to the group
        for (std::size_t i = 0; i <= names.size(); ++i) {
            if (i % 8 == 0) records.emplace_back(128, ' ');
            std::string& record = records.back();
            const std::size_t at = (i % 8) * 16;
            std::string name = i < names.size() ? names[i] : "";
            name.resize(10, ' ');
            record.replace(at, 10, name);
            put_integer(record, at + 10, first_outline + static_cast<int>(i));
            put_integer(record, at + 12, 12);
            put_integer(record, at + 14, 6);
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string outline = "R12D6L12U6";
            outline.resize(128, ' ');
            records.push_back(outline);
        }
    }
    table[0] = static_cast<int>(groups.size());
    std::string bytes;
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}

std::vector<std::string> names(const std::string& stem, int count) {
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(stem + std::to_string(i));
    return result;
}

// Group 1 has 3 symbols, group 2 one, group 3 twelve.
struct SymbolsRig : ToolRig {
    SymbolsRig() {
        t.root.put_file(
            'A', "DOVA.SYM",
            library_file({names("ONE", 3), names("TWO", 1), names("SYM", 12)}, state.group_table));
        state.chosen_point = {30, 40};
    }
    void run() {
        esc();
        symbols_tool(machine);
    }
};

std::string padded(const std::string& name) {
    std::string text = name;
    text.resize(10, ' ');
    return text;
}

TEST(SymbolsTool, GroupMenuAndTheListOfTwelveOnThreeRows) {
    SymbolsRig m;
    m.answer("3");
    m.esc();  // back to the group prompt
    m.run();
    EXPECT_TRUE(m.was_shown(3, 1, "Enter a group number:"));
    EXPECT_TRUE(m.was_shown(5, 1, "1. Greek, zodiac, music, mathematics"));
    EXPECT_TRUE(m.was_shown(10, 1, "6. flowchart symbols"));
    const TextGrid& list = m.input.screens.at(2);  // at the symbol prompt
    EXPECT_EQ(testing::row_text(list, 3).substr(0, 23), "Enter a symbol number: ");
    std::string row5;
    for (int i = 1; i <= 5; ++i)
        row5 += " " + std::to_string(i) + ". " + padded("SYM" + std::to_string(i)) + "  ";
    EXPECT_EQ(testing::row_text(list, 5), row5);
    EXPECT_EQ(testing::row_text(list, 6).substr(0, 16), " 6. SYM6        ");
    EXPECT_EQ(testing::row_trimmed(list, 7), "11. SYM11       12. SYM12");
    EXPECT_EQ(testing::row_trimmed(list, 8), "");
}

TEST(SymbolsTool, NumbersOutsideTheListBeep) {
    SymbolsRig m;
    m.answer("7");
    m.answer("0");
    m.answer("3");
    m.answer("13");
    m.answer("0");
    m.answer("12");
    m.input.type("W");
    m.esc();
    m.run();
    EXPECT_EQ(m.t.events.beeps, 4);
    EXPECT_EQ(m.object.symbol_name, padded("SYM12"));
    EXPECT_EQ(testing::row_trimmed(m.input.screens.at(6), 7), "11. SYM11       12. SYM12")
        << "the list stays shown";
}

TEST(SymbolsTool, SymbolIsPlacedAtTwiceItsSize) {
    SymbolsRig m;
    m.answer("1");
    m.answer("2");
    m.input.type("W");
    m.esc();
    m.run();
    EXPECT_EQ(m.working_file(), "\"1\",0,30,40,3,8,0,0,12,6,1,9,0,0,0\r\n\"\"\r\n\"ONE2      \"\r\n");
    EXPECT_EQ(m.state.object_extent, (Point{24, 12})) << "the captured image is twice the index size";
    EXPECT_EQ(m.object.strings[1].substr(0, 11), "R12D6L12U6 ");
}

TEST(SymbolsTool, FlipAndPaintAreOffered) {
    SymbolsRig m;
    m.answer("2");
    m.answer("1");
    m.input.type("P");
    m.input.press(Key::scan(scan_code::alt_1));  // a paint point of colour 1 at the object's middle
    m.input.type("FW");
    m.esc();
    m.run();
    // The arrow tip at (46, 50) is the offset (8, 5) at scale 8; the flip
    // mirrors it to 12 - 8.
    EXPECT_EQ(m.working_file(),
              "\"2\",1,30,40,3,8,0,0,12,6,1,9,0,0,0\r\n1,4,5\r\n\"BR 12\"\r\n\"TWO1      \"\r\n");
    EXPECT_EQ(m.object.strings[1].substr(0, 10), "L12D6R12U6");
}

// The index in memory is marked after the first choice of group 3: choosing
// group 3 again lists the marked index (not read again); choosing group 1 in
// between reads group 3 afresh.
TEST(SymbolsTool, TheSameGroupIsNotReadAgain) {
    for (const bool other_group_between : {false, true}) {
        SymbolsRig m;
        m.input.on_read = [&m](const TextGrid& screen) {
            if (testing::text_at(screen, 5, 1, 8) == " 1. SYM1")
                m.state.group_index.names[0] = padded("MARKED");
        };
        m.answer("3");
        m.esc();
        if (other_group_between) {
            m.answer("1");
            m.esc();
        }
        m.answer("3");
        m.esc();
        m.run();
        const TextGrid* again = nullptr;  // the last symbol list shown
        for (const TextGrid& screen : m.input.screens) {
            if (testing::text_at(screen, 3, 1, 22) == "Enter a symbol number:") again = &screen;
        }
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(testing::text_at(*again, 5, 1, 8), other_group_between ? " 1. SYM1" : " 1. MARK");
    }
}

TEST(SymbolsTool, EscBacksOutOnePromptAndClosesTheLibrary) {
    SymbolsRig m;
    m.answer("2");
    m.esc();
    m.run();
    EXPECT_EQ(testing::text_at(m.last_screen(), 3, 1, 21), "Enter a group number:");
    EXPECT_TRUE(m.input.keys.empty());
    EXPECT_FALSE(m.t.files.is_open(3));
    EXPECT_EQ(m.t.events.beeps, 0);

    SymbolsRig never_opened;
    never_opened.run();
    EXPECT_FALSE(never_opened.t.files.is_open(3));
}

}  // namespace
}  // namespace dova
