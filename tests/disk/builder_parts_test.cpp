// The diskette builder's parts: shape encoding, cutting outlines into
// records, the symbol source language, the library layout and the help file.
#include <gtest/gtest.h>

#include <fstream>

#include "disk/builder/help_file.h"
#include "disk/builder/library_builder.h"
#include "disk/builder/shape_encoder.h"
#include "disk/builder/symbol_source.h"
#include "tests/support/test_machine.h"
#include "tools/item_reader.h"
#include "tools/library_file.h"
#include "tools/stored_form.h"

namespace dova::diskette {
namespace {

// One relative move and the exact command text that relative_move must return for it.
struct MoveCase {
    int dx;
    int dy;
    const char* expected;
};

// Axis moves use R, L, U or D and diagonals use E, F, G or H. The count is dropped when it is 1
// but kept for "R0". Any other move takes the M form, where dx always carries a sign and dy only
// carries a minus.
TEST(ShapeEncoder, RelativeMovesUseTheShortestStoredCommand) {
    const MoveCase cases[] = {
        {0, 0, "R0"},     {5, 0, "R5"},      {-1, 0, "L"},           {0, -3, "U3"}, {0, 2, "D2"},
        {4, 4, "F4"},     {-2, -2, "H2"},    {3, -3, "E3"},          {-1, 1, "G"},  {5, 3, "M+5,3"},
        {-5, 3, "M-5,3"}, {2, -7, "M+2,-7"}, {-12, -40, "M-12,-40"},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(relative_move(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
        // An empty result from stored_form_fault means the command passed the stored-form check.
        EXPECT_EQ(stored_form_fault(relative_move(c.dx, c.dy)), "");
    }
}

TEST(ShapeEncoder, OutlineStartsWithPenUpMoveAndEndsAtTheGivenPoint) {
    // A dot, then a line that meets the next stroke end to end (no pen lift between).
    const Outline outline{{{2, 2}}, {{5, 0}, {5, 4}}, {{5, 4}, {9, 4}}};
    // BF2 lifts the pen to the dot at (2,2), and R0 marks it. BM+3,-2 goes to (5,0), and D4 and R4
    // draw the two joined lines with no lift between them. BM+3,-4 leaves the pen at the end point
    // (12,0).
    EXPECT_EQ(encode_outline(outline, {0, 0}, {12, 0}), "BF2R0BM+3,-2D4R4BM+3,-4");
    // With no strokes, only the pen-up move from the start point to the end point remains.
    EXPECT_EQ(encode_outline({}, {0, 0}, {8, 0}), "BR8");
}

TEST(ShapeEncoder, SplitKeepsEveryCommandWholeAndThePenUpWithItsMove) {
    const std::string shape = "BM+10,-20R5BD3M-4,7L10BU2";
    // The limits fall at different places inside the 25-character shape. Rejoining the pieces must
    // give back the whole shape unchanged.
    for (std::size_t limit : {std::size_t{9}, std::size_t{11}, std::size_t{15}, std::size_t{128}}) {
        const auto pieces = split_shape(shape, limit);
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_LE(piece.size(), limit);
            // A trailing 'B' would separate a pen lift from the move it belongs to.
            EXPECT_NE(piece.back(), 'B') << "a pen lift cut off its move: " << piece;
            EXPECT_EQ(stored_form_fault(piece), "") << piece;
            joined += piece;
        }
        EXPECT_EQ(joined, shape);
    }
    // "BM+100,-200" is a single 11-character command, so it cannot fit in any piece of 5.
    EXPECT_THROW(split_shape("BM+100,-200", 5), std::runtime_error);
}

class SymbolSourceFile : public ::testing::Test {
protected:
    // Writes the text to a file in the temporary root, then reads it as symbol source, with the
    // diskette's Hershey source directory passed alongside.
    std::vector<SymbolGroupSource> read(const std::string& text) {
        const auto path = root.path() / "symbols.txt";
        std::ofstream(path) << text;
        return read_symbol_source(path, DOVA_TEST_DATA "/../../../disk/sources/hershey");
    }
    testing::TempRoot root;
};

TEST_F(SymbolSourceFile, OutlinesAreMovedToTheirTopLeftCorner) {
    // The line spans x 10..20 and y 12..20, and the box lies inside that span. The outline
    // therefore shifts by 10,12 and reaches 10,8.
    const auto groups = read("group 1\nsymbol TENT\n  line 10,20 15,12 20,20 10,20\n  box 14,16 2,4\nend\n");
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].symbols.size(), 1u);
    const Bounds box = bounds_of(groups[0].symbols[0].outline);
    EXPECT_EQ(box.min_x, 0);
    EXPECT_EQ(box.min_y, 0);
    EXPECT_EQ(box.max_x, 10);
    EXPECT_EQ(box.max_y, 8);
}

TEST_F(SymbolSourceFile, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"group 1\nsymbol A\n  spiral 1,1\nend\n", "symbols.txt:3: unknown command spiral"},
        {"group 1\nsymbol A\n  line 1,1 4,4\n", "symbol A has no end"},
        {"group 1\nsymbol ELEVENCHARS\nend\n", "symbols.txt:2: bad symbol name"},
        {"symbol A\nend\n", "symbols.txt:1: symbol outside a group"},
        {"group 1\nsymbol A\nend\n", "symbols.txt:3: symbol A draws nothing"},
        {"group 1\nsymbol A\n  line 1;1\nend\n", "symbols.txt:3: expected x,y but found 1;1"},
    };
    // Each case must be refused, and its message need only appear somewhere within the error text.
    for (const Case& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

SymbolSource square(const std::string& name, int size) {
    // A closed square: five points that start at 0,0 and return to it.
    return {name, {{{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}}}};
}

// A symbol of about n records: a zigzag of single steps, one "E" or "F" each.
SymbolSource zigzag(const std::string& name, int records) {
    Stroke stroke;
    // The loop makes records*library_record_size steps, each one pixel right and one pixel up or
    // down, so the outline has about that many single-character moves.
    for (int i = 0; i <= records * library_record_size; ++i)
        stroke.push_back({i, i % 2});
    return {name, {stroke}};
}

TEST(LibraryBuilder, EightSymbolsPutTheEndEntryFirstInTheNextIndexRecord) {
    SymbolGroupSource group{1, {}};
    for (int k = 0; k < 8; ++k)
        group.symbols.push_back(square("S" + std::to_string(k), 4 + k));
    const std::string bytes = library_file_bytes({group});

    testing::TestMachine t;
    t.root.put_file('A', "DOVA.SYM", bytes);
    open_library(t.files);
    const Record config = t.files.get_record(library_file_number, 1);
    // Record 1 holds the configuration: "AYNY1" at bytes 80..84, the group count in byte 0 and the
    // group's index record in byte 2.
    EXPECT_EQ(std::string(config.data() + 80, 5), "AYNY1");
    EXPECT_EQ(config[0], 1);  // one group, its index at record 2
    EXPECT_EQ(config[2], 2);
    // The group count and index record from the configuration, given directly as the group table.
    const std::array<int, 2> table{1, 2};
    GroupIndex index;
    load_group_index(t.files, table, 1, index);
    ASSERT_EQ(index.symbol_count, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(index.names[static_cast<std::size_t>(k)], "S" + std::to_string(k) + std::string(8, ' '));
        EXPECT_EQ(index.widths[static_cast<std::size_t>(k)], 4 + k);
        // Two index records, then one outline record per symbol.
        EXPECT_EQ(index.start_records[static_cast<std::size_t>(k)], 4 + k);
        EXPECT_EQ(read_symbol(t.files, index, k).strings.size(), 1u);
    }
    // The end entry points one past the last outline record: records 4..11 hold the eight symbols.
    EXPECT_EQ(index.start_records[8], 12);
    close_library(t.files);
    // The file is 11 records: configuration, two index records and eight outlines.
    EXPECT_EQ(bytes.size(), 11u * 128);
}

TEST(LibraryBuilder, RefusesWhatTheFormatCannotHold) {
    // A group that holds two symbols with the same name is refused.
    EXPECT_THROW(library_file_bytes({{1, {square("TWICE", 4), square("TWICE", 5)}}}), std::runtime_error);
    // 15 records of zigzag fit within one symbol; 25 do not.
    EXPECT_NO_THROW(symbol_records(zigzag("LONG", 15)));
    EXPECT_THROW(symbol_records(zigzag("TOO LONG", 25)), std::runtime_error);
    std::vector<SymbolGroupSource> seven;
    for (int g = 1; g <= 7; ++g)
        seven.push_back({g, {square("A", 3)}});
    // Seven groups are refused.
    EXPECT_THROW(library_file_bytes(seven), std::runtime_error);
}

TEST(HelpFile, LinesWithCommasOrLeadingBlanksReadBackAsOneItemEach) {
    std::string source;
    for (int i = 1; i <= help_items; ++i)
        source += "line " + std::to_string(i) + "\n";
    source.replace(0, 6, " F1, F2");  // line 1 now " F1, F2" (comma and a leading blank)
    const std::string bytes = help_file_bytes(source);

    testing::TestMachine t;
    t.root.put_file('A', "DOVA.HLP", bytes);
    t.files.open(2, "DOVA.HLP", FileMode::input);
    ItemReader reader(t.files, 2);
    // The comma and the leading blank must come back inside the one item.
    EXPECT_EQ(reader.read_string(), " F1, F2");
    for (int i = 2; i <= help_items; ++i)
        EXPECT_EQ(reader.read_string(), "line " + std::to_string(i));
    EXPECT_TRUE(reader.at_end());
}

TEST(HelpFile, RefusesTheWrongNumberOfLinesLongLinesAndQuotes) {
    std::string forty_two;
    for (int i = 0; i < help_items; ++i)
        forty_two += "x\n";
    EXPECT_THROW(help_file_bytes(forty_two + "x\n"), std::runtime_error);
    // substr(2) drops one line, leaving one item fewer than help_items.
    EXPECT_THROW(help_file_bytes(forty_two.substr(2)), std::runtime_error);
    // At the right line count, an 80-character line is refused and a 79-character line is
    // accepted.
    EXPECT_THROW(help_file_bytes(std::string(80, 'x') + "\n" + forty_two.substr(2)), std::runtime_error);
    EXPECT_NO_THROW(help_file_bytes(std::string(79, 'x') + "\n" + forty_two.substr(2)));
    // A line that contains a double quote is refused.
    EXPECT_THROW(help_file_bytes("say \"hi\"\n" + forty_two.substr(2)), std::runtime_error);
}

}  // namespace
}  // namespace dova::diskette
