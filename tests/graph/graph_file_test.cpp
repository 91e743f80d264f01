// Writing and reading graph objects: the record layout byte for byte, round
// trips of every kind, the completion of symbols and texts, and the
// incorrect-record condition.
#include "graph/graph_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "shell/error_trap.h"
#include "tests/graph/graph_fixtures.h"
#include "tools/glyph_call.h"

namespace dova {
namespace {

using testing::TestMachine;

// The single end-of-file byte that closing the working file leaves after the last record. Read
// tests append it to match a closed file.
const std::string eof(1, end_of_file_byte);

// The objects used throughout, built in the program state the way the tools
// leave them.
void make_drawing(ProgramState& s) {
    // The header of this object, as written in the first case below, shows the item order: kind,
    // paint-point count, origin x and y, colour, scale, an unused item, font, width, height,
    // string count, background, palette and two more unused items. Strings 0 to string_count
    // follow the header.
    s.current_object = {};
    s.current_object.kind = "D";
    s.chosen_point = {100, 40};
    s.current_colour = 3;
    s.current_object.scale_field = 4;
    s.current_object.width = 30;
    s.current_object.height = 20;
    s.current_object.string_count = 1;
    s.current_object.strings[0] = "";
    s.current_object.strings[1] = "BD10R20F10U20M-30,10";
    s.background_colour = 9;
    s.palette = 0;
}

// Builds on the drawing. The two paint points are written as "colour,dx,dy" lines between the
// header and the strings. The string count rises to 2, so string 1 is kept from the drawing and
// string 0 becomes a flip prefix.
void make_painted_drawing(ProgramState& s) {
    make_drawing(s);
    s.chosen_point = {-14, -3};
    s.current_object.paint_point_count = 2;
    set_paint_point(s.point_list, 1, {1, 5, 6});
    set_paint_point(s.point_list, 2, {0, -1, 2});
    s.current_object.string_count = 2;
    s.current_object.strings[0] = "BR 30";
    s.current_object.strings[2] = "BM+2,-3R4";
}

// The scale field is left as the cleared object holds it, which the expected record shows as 4.
// The string count of 1 still goes into the header, but an ellipse record has no string lines.
void make_ellipse(ProgramState& s) {
    s.current_object = {};
    s.current_object.kind = "E";
    s.chosen_point = {10, 20};
    s.current_colour = 2;
    s.current_object.width = 41;
    s.current_object.height = 20;
    s.current_object.string_count = 1;
    s.background_colour = 1;
    s.palette = 1;
}

// Only string 0 of a text is stored. On writing, the header carries a string count of 0, and the
// quotes in the string are replaced by character 133. The font item takes the loaded font's
// number, not font_number.
void make_text(ProgramState& s) {
    s.current_object = {};
    s.current_object.kind = "W";
    s.chosen_point = {5, 6};
    s.current_colour = 1;
    s.current_object.font_number = 1;
    s.current_object.width = 80;
    s.current_object.height = 9;
    s.current_object.string_count = 1;
    s.current_object.strings[0] = "He said \"hi\"";
    s.current_object.strings[1] = "outline strings are never stored";
    s.background_colour = 9;
    s.palette = 0;
}

// A symbol's kind is its group number. String 0 holds the flip prefix, and the padded symbol name
// is written as the next string in place of an outline. The single paint point is stored like a
// drawing's.
void make_symbol(ProgramState& s, const std::string& flip_prefix) {
    s.current_object = {};
    s.current_object.kind = "1";
    s.chosen_point = {200, 150};
    s.current_colour = 3;
    s.current_object.scale_field = 8;
    s.current_object.width = 20;
    s.current_object.height = 12;
    s.current_object.string_count = 2;
    s.current_object.strings[0] = flip_prefix;
    s.current_object.symbol_name = "TRIANGLE  ";
    s.current_object.paint_point_count = 1;
    set_paint_point(s.point_list, 1, {2, 12, 5});
    s.background_colour = 0;
    s.palette = 1;
}

class GraphFileTest : public ::testing::Test {
protected:
    // Records go to drive B:. Symbol completion and text glyphs need the installed library and
    // font.
    GraphFileTest() {
        m.state.data_drive = "B:";
        testing::install_library_and_font(m);
    }

    // Writes the current object as the first of a run and returns the bytes
    // of the closed working file.
    std::string write_alone() {
        // An object_count of 0 makes this the first write of a run, which starts the working file
        // afresh. Closing the file adds the end-of-file byte that every expected record ends with.
        m.state.object_count = 0;
        write_object(m.machine);
        m.files.close(working_file_number);
        return m.root.read_file('B', "DOVAT.GRF");
    }

    void read_from(const std::string& bytes) {
        m.files.close(input_file_number);
        testing::open_input_graph(m, bytes);
        // Cleared before each read so that the flag shows only this read's result: 1 means an
        // incorrect record.
        m.state.esc_flag = 0;
        read_object(m.machine);
    }

    TestMachine m;
};

TEST_F(GraphFileTest, RecordsAreWrittenByteForByte) {
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> make;
        int loaded_font;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"drawing example", make_drawing, 0,
         "\"D\",0,100,40,3,4,0,0,30,20,1,9,0,0,0\r\n\"\"\r\n\"BD10R20F10U20M-30,10\"\r\n"},
        {"ellipse: one line whatever its string count", make_ellipse, 0,
         "\"E\",0,10,20,2,4,0,0,41,20,1,1,1,0,0\r\n"},
        {"text: count 0, quotes as character 133, loaded font in item 8", make_text, 3,
         "\"W\",0,5,6,1,4,0,3,80,9,0,9,0,0,0\r\n\"He said \x85hi\x85\"\r\n"},
        {"drawing written after a font was loaded carries its number", make_drawing, 3,
         "\"D\",0,100,40,3,4,0,3,30,20,1,9,0,0,0\r\n\"\"\r\n\"BD10R20F10U20M-30,10\"\r\n"},
        {"negative origin and offsets, paint points, flip prefix", make_painted_drawing, 0,
         "\"D\",2,-14,-3,3,4,0,0,30,20,2,9,0,0,0\r\n1,5,6\r\n0,-1,2\r\n\"BR 30\"\r\n"
         "\"BD10R20F10U20M-30,10\"\r\n\"BM+2,-3R4\"\r\n"},
        {"mirrored symbol: flip prefix and name", [](ProgramState& s) { make_symbol(s, "BR 24"); }, 0,
         "\"1\",1,200,150,3,8,0,0,20,12,2,0,1,0,0\r\n2,12,5\r\n\"BR 24\"\r\n\"TRIANGLE  \"\r\n"},
        {"unmirrored symbol: empty prefix", [](ProgramState& s) { make_symbol(s, ""); }, 0,
         "\"1\",1,200,150,3,8,0,0,20,12,2,0,1,0,0\r\n2,12,5\r\n\"\"\r\n\"TRIANGLE  \"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(m.state);
        // Item 8 of every record comes from here, so the same drawing writes 0 or 3 there
        // depending on the loaded font.
        m.state.loaded_font.number = c.loaded_font;
        EXPECT_EQ(write_alone(), c.record + eof);
    }
}

// Writing changes the object in memory: it keeps the quote substitute and a string count of 0, as
// it was stored.
TEST_F(GraphFileTest, TextObjectKeepsTheQuoteSubstituteAfterWriting) {
    make_text(m.state);
    write_alone();
    EXPECT_EQ(m.state.current_object.strings[0], "He said \x85hi\x85");
    EXPECT_EQ(m.state.current_object.string_count, 0);
}

// The first write of a run replaces the old working file and deletes the recovery file DOVAX.GRF.
// It raises object_count to 1 and asks for a snapshot. A later write only appends, and the count
// goes on to 2.
TEST_F(GraphFileTest, FirstWriteStartsTheWorkingFileAndLaterWritesAppend) {
    m.root.put_file('B', "DOVAT.GRF", "old content of an earlier run");
    m.root.put_file('B', "DOVAX.GRF", "recovery file");
    make_drawing(m.state);
    m.state.object_count = 0;
    m.state.snapshot_request = 0;
    write_object(m.machine);

    EXPECT_EQ(m.state.object_count, 1);
    EXPECT_EQ(m.state.snapshot_request, 1);
    EXPECT_FALSE(m.files.exists("B:DOVAX.GRF"));
    const std::string first =
        "\"D\",0,100,40,3,4,0,0,30,20,1,9,0,0,0\r\n\"\"\r\n\"BD10R20F10U20M-30,10\"\r\n";
    // Flushed: the bytes are on disk while the file is still open.
    EXPECT_EQ(m.root.read_file('B', "DOVAT.GRF"), first);

    make_ellipse(m.state);
    write_object(m.machine);
    EXPECT_EQ(m.state.object_count, 2);
    m.files.close(working_file_number);
    EXPECT_EQ(m.root.read_file('B', "DOVAT.GRF"), first + "\"E\",0,10,20,2,4,0,0,41,20,1,1,1,0,0\r\n" + eof);
}

// The working file is already open, so the first write's open fails. The record is then appended
// to what was written before, the recovery file is kept, and no beep sounds.
TEST_F(GraphFileTest, FirstWriteGoesOnWhenTheWorkingFileIsAlreadyOpen) {
    m.root.put_file('B', "DOVAX.GRF", "recovery file");
    m.files.open(working_file_number, "B:DOVAT.GRF", FileMode::output);
    m.files.write(working_file_number, "earlier\r\n");
    make_ellipse(m.state);
    m.state.object_count = 0;
    write_object(m.machine);
    m.files.close(working_file_number);
    EXPECT_EQ(m.root.read_file('B', "DOVAT.GRF"),
              "earlier\r\n\"E\",0,10,20,2,4,0,0,41,20,1,1,1,0,0\r\n" + eof);
    EXPECT_TRUE(m.files.exists("B:DOVAX.GRF"));  // the open failed, so the delete was not tried
    EXPECT_EQ(m.events.beeps, 0);
}

// The tables end at string index 20 and at 301 paint points, so 21 and 302 throw instead of
// producing a record.
TEST_F(GraphFileTest, ObjectsBeyondTheTablesAreNotWritten) {
    make_drawing(m.state);
    m.state.current_object.string_count = 21;
    EXPECT_THROW(object_record(m.state), Failure);
    make_drawing(m.state);
    m.state.current_object.paint_point_count = 302;
    EXPECT_THROW(object_record(m.state), Failure);
}

// Each field is zeroed before the read, so every match must come from the record. Reaching the end
// of the input proves that exactly one record and the end-of-file byte were consumed, and writing
// again must give back the same bytes.
TEST_F(GraphFileTest, EveryKindReadsBackAndWritesTheSameBytes) {
    struct Case {
        const char* name;
        std::function<void(ProgramState&)> make;
    };
    const std::vector<Case> cases = {
        {"drawing", make_drawing},
        {"painted drawing at a negative origin", make_painted_drawing},
        {"ellipse", make_ellipse},
        {"text with quotes", make_text},
        {"symbol", [](ProgramState& s) { make_symbol(s, ""); }},
        {"mirrored symbol", [](ProgramState& s) { make_symbol(s, "BR 20"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(m.state);
        m.state.loaded_font.number = 1;
        const std::string bytes = write_alone();
        ProgramState written = m.state;

        m.state.current_object = {};
        m.state.point_list = {};
        m.state.chosen_point = {0, 0};
        m.state.current_colour = 0;
        m.state.background_colour = 0;
        m.state.palette = 0;
        read_from(bytes);
        ASSERT_EQ(m.state.esc_flag, 0);
        EXPECT_EQ(m.state.chosen_point, written.chosen_point);
        EXPECT_EQ(m.state.current_colour, written.current_colour);
        EXPECT_EQ(m.state.background_colour, written.background_colour);
        EXPECT_EQ(m.state.palette, written.palette);
        EXPECT_EQ(m.state.current_object.kind, written.current_object.kind);
        EXPECT_EQ(m.state.current_object.scale_field, written.current_object.scale_field);
        for (int k = 1; k <= written.current_object.paint_point_count; ++k) {
            EXPECT_EQ(paint_point(m.state.point_list, k), paint_point(written.point_list, k));
        }
        EXPECT_TRUE(m.files.at_end(input_file_number));
        EXPECT_EQ(write_alone(), bytes);
    }
}

// Reading completes a text. Character 133 turns back into a quote, the count becomes 1, and string
// 1 is "BD 6" followed by one glyph call per character, indexed by the character code minus 32.
TEST_F(GraphFileTest, TextReadsBackWithQuotesAndItsDrawingString) {
    make_text(m.state);
    read_from(
        "\"W\",0,5,6,1,4,0,1,80,9,0,9,0,0,0\r\n"
        "\"A\x85*\"\r\n" +
        eof);
    const CurrentObject& object = m.state.current_object;
    EXPECT_EQ(object.strings[0], "A\"*");
    EXPECT_EQ(object.string_count, 1);
    EXPECT_EQ(object.strings[1], "BD 6" + glyph_call('A' - 32) + glyph_call('"' - 32) + glyph_call('*' - 32));
    EXPECT_EQ(object.width, 80);  // width and height stay as read
    EXPECT_EQ(m.state.loaded_font.number, 1);
}

// The width comes from the library's index, not the record (7 is replaced by 20 or 24). Each
// outline string is padded to 128 characters: 10 characters plus 118 spaces. The mirror prefix "BR
// 20" swaps E with H, F with G, R with L and the sign of the horizontal M step. The header's count
// limits how many outline strings are taken.
TEST_F(GraphFileTest, SymbolsTakeTheirOutlineFromTheLibrary) {
    struct Case {
        const char* name;
        std::string record;
        std::vector<std::string> outline;  // strings 1..count after completion
        int width;                         // from the library's index
    };
    const std::string triangle1 = "BD12E10F10" + std::string(118, ' ');
    const std::string triangle2 = "L20M+5,-3" + std::string(119, ' ');
    const std::vector<Case> cases = {
        {"as stored",
         "\"1\",0,200,150,3,8,0,0,7,7,2,0,1,0,0\r\n\"\"\r\n\"TRIANGLE  \"\r\n",
         {triangle1, triangle2},
         20},
        {"mirrored",
         "\"1\",0,200,150,3,8,0,0,7,7,2,0,1,0,0\r\n\"BR 20\"\r\n\"TRIANGLE  \"\r\n",
         {"BD12H10G10" + std::string(118, ' '), "R20M-5,-3" + std::string(119, ' ')},
         20},
        {"the header's string count rules",
         "\"1\",0,200,150,3,8,0,0,7,7,1,0,1,0,0\r\n\"\"\r\n\"TRIANGLE  \"\r\n",
         {triangle1},
         20},
        {"first symbol of the group",
         "\"1\",0,0,0,3,8,0,0,7,7,1,0,1,0,0\r\n\"\"\r\n\"BOX       \"\r\n",
         {"R24D10L24U10" + std::string(116, ' ')},
         24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.state.group_index.group = 1;
        read_from(c.record + eof);
        const CurrentObject& object = m.state.current_object;
        ASSERT_EQ(object.kind, "1");
        ASSERT_EQ(object.string_count, static_cast<int>(c.outline.size()));
        for (std::size_t i = 0; i < c.outline.size(); ++i)
            EXPECT_EQ(object.strings[i + 1], c.outline[i]);
        EXPECT_EQ(object.width, c.width);
        // After the read the group index is reset and the library file is closed, whichever case
        // ran.
        EXPECT_EQ(m.state.group_index.group, 0);  // the SYMBOLS tool must reload its group
        EXPECT_FALSE(m.files.is_open(library_file_number));
    }
}

// An unknown symbol becomes the text "*" in font 1 at scale 4. It keeps the origin, colour, width
// and paint point of the record. Written again, it is a text record whose font item carries the
// loaded font.
TEST_F(GraphFileTest, AMissingSymbolBecomesTheTextStar) {
    read_from("\"1\",1,120,-8,2,8,0,0,20,12,2,3,1,0,0\r\n4,1,1\r\n\"BR 20\"\r\n\"GONE      \"\r\n" + eof);
    const CurrentObject& object = m.state.current_object;
    EXPECT_EQ(object.kind, "W");
    EXPECT_EQ(object.font_number, 1);
    EXPECT_EQ(object.scale_field, 4);
    EXPECT_EQ(object.strings[0], "*");
    EXPECT_EQ(object.string_count, 1);
    EXPECT_EQ(object.strings[1], "BD 6" + glyph_call('*' - 32));
    EXPECT_EQ(m.state.chosen_point, (Point{120, -8}));
    EXPECT_EQ(m.state.current_colour, 2);
    EXPECT_EQ(object.width, 20);
    EXPECT_FALSE(m.files.is_open(library_file_number));

    m.state.loaded_font.number = 1;
    EXPECT_EQ(write_alone(), "\"W\",1,120,-8,2,4,0,1,20,12,0,3,1,0,0\r\n4,1,1\r\n\"*\"\r\n" + eof);
}

// A group the library does not hold is a damaged library, not a missing
// symbol: the failure reaches the caller and the library is closed again.
TEST_F(GraphFileTest, ASymbolOfAGroupTheLibraryLacksIsAClearError) {
    // Group 3 is not in the test library, so a Failure is thrown. Even then the library is closed
    // and the group index reset.
    EXPECT_THROW(read_from("\"3\",0,1,1,3,8,0,0,0,0,1,9,0,0,0\r\n\"\"\r\n\"BOX       \"\r\n" + eof), Failure);
    EXPECT_FALSE(m.files.is_open(library_file_number));
    EXPECT_EQ(m.state.group_index.group, 0);
}

// With the EDIT tool current, the record's background 9 and palette 0 give way to the applied 5
// and 1. The text stays as stored, with character 133, count 0 and no font loaded, until
// complete_object converts it.
TEST_F(GraphFileTest, WithTheEditToolTheObjectTakesTheAppliedColoursAndIsNotCompleted) {
    m.state.current_tool = tool::edit;
    m.state.applied_background_colour = 5;
    m.state.applied_palette = 1;
    read_from("\"W\",0,5,6,1,4,0,1,80,9,0,9,0,0,0\r\n\"\x85q\x85\"\r\n" + eof);
    EXPECT_EQ(m.state.background_colour, 5);
    EXPECT_EQ(m.state.palette, 1);
    EXPECT_EQ(m.state.current_object.strings[0], "\x85q\x85");
    EXPECT_EQ(m.state.current_object.string_count, 0);
    EXPECT_EQ(m.state.loaded_font.number, 0);

    complete_object(m.machine);
    EXPECT_EQ(m.state.current_object.strings[0], "\"q\"");
    EXPECT_EQ(m.state.current_object.string_count, 1);

    // Without the EDIT tool the record's own colours are taken.
    m.state.current_tool = 0;
    read_from("\"E\",0,5,6,1,4,0,1,80,9,0,9,0,0,0\r\n" + eof);
    EXPECT_EQ(m.state.background_colour, 9);
    EXPECT_EQ(m.state.palette, 0);
}

// Items 7, 14 and 15 are not checked. -77, 32767 and -32768 there still read, while font 5 and
// palette 1 around them are taken.
TEST_F(GraphFileTest, IgnoredItemsMayHoldAnyInteger) {
    read_from("\"E\",0,1,2,3,4,-77,5,6,7,8,9,1,32767,-32768\r\n" + eof);
    EXPECT_EQ(m.state.esc_flag, 0);
    EXPECT_EQ(m.state.chosen_point, (Point{1, 2}));
    EXPECT_EQ(m.state.current_object.font_number, 5);
    EXPECT_EQ(m.state.palette, 1);
}

// Two records are written and then read until the end test holds. Exactly two reads succeed, and
// the last object read is the ellipse.
TEST_F(GraphFileTest, ReadingStopsCleanlyAfterTheLastRecord) {
    make_drawing(m.state);
    m.state.object_count = 0;
    write_object(m.machine);
    make_ellipse(m.state);
    write_object(m.machine);
    m.files.close(working_file_number);
    m.files.open(input_file_number, "B:DOVAT.GRF", FileMode::input);
    int records = 0;
    while (!m.files.at_end(input_file_number)) {
        read_object(m.machine);
        ASSERT_EQ(m.state.esc_flag, 0);
        ++records;
    }
    EXPECT_EQ(records, 2);
    EXPECT_EQ(m.state.current_object.kind, "E");
}

// Lines may end with a carriage return alone: the byte after it begins the next
// record and must not be lost between two reads.
TEST_F(GraphFileTest, RecordsWithLoneCarriageReturnsFollowEachOther) {
    // Each line ends with a lone carriage return. The second record's opening quote directly
    // follows the first record's last one.
    read_from(
        "\"D\",0,1,2,3,4,0,0,30,20,1,9,0,0,0\r\"\"\r\"R20\"\r"
        "\"E\",0,5,6,2,4,0,0,41,20,0,1,1,0,0\r" +
        eof);
    ASSERT_EQ(m.state.esc_flag, 0);
    EXPECT_EQ(m.state.current_object.strings[1], "R20");
    read_object(m.machine);
    ASSERT_EQ(m.state.esc_flag, 0);
    EXPECT_EQ(m.state.current_object.kind, "E");
    EXPECT_EQ(m.state.chosen_point, (Point{5, 6}));
    EXPECT_EQ(m.state.current_object.width, 41);
    EXPECT_TRUE(m.files.at_end(input_file_number));
}

// Every cut of a record before its last closing quote is the incorrect-record
// condition; the fields read before the cut keep their new values.
TEST_F(GraphFileTest, AFileCutOffInsideARecordIsAnIncorrectRecord) {
    // A cut at or before the last closing quote removes part of a field, so the record is
    // incorrect. A later cut loses only the line ending, and the record still reads. Each cut is
    // tried with and without the end-of-file byte.
    make_painted_drawing(m.state);
    const std::string full = object_record(m.state);
    const std::size_t last_quote = full.rfind('"');
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        for (const std::string& ending : {eof, std::string()}) {
            read_from(full.substr(0, cut) + ending);
            EXPECT_EQ(m.state.esc_flag, cut <= last_quote ? 1 : 0);
        }
    }
    EXPECT_EQ(m.events.beeps, 0);

    // The header promises 3 paint points, but the file ends after 1. The flag is raised, yet the
    // origin and that first paint point keep their new values.
    read_from("\"D\",3,77,88,1,4,0,0,30,20,1,9,0,0,0\r\n1,2,3\r\n" + eof);
    EXPECT_EQ(m.state.esc_flag, 1);
    EXPECT_EQ(m.state.chosen_point, (Point{77, 88}));
    EXPECT_EQ(paint_point(m.state.point_list, 1), (PaintPoint{1, 2, 3}));
}

// The limits found here: a paint-point count from 0 to 301, a string index from 0 to 20, strings
// of at most 128 characters, and integers within 16 bits. After every case the counts stay within
// the tables, so a rejected record never leaves an index past them.
TEST_F(GraphFileTest, RecordsBeyondTheTablesAreIncorrect) {
    const std::string ellipse_tail = ",3,4,0,0,41,20,0,9,0,0,0\r\n";
    auto paint_lines = [](int n) {
        std::string lines;
        for (int i = 0; i < n; ++i)
            lines += "1,2,3\r\n";
        return lines;
    };
    // Writes string_count + 1 strings, indices 0 through count, each holding line.
    auto drawing = [](int count, const std::string& line) {
        std::string record = "\"D\",0,1,1,3,4,0,0,30,20," + std::to_string(count) + ",9,0,0,0\r\n";
        for (int i = 0; i <= count; ++i)
            record += "\"" + line + "\"\r\n";
        return record;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int esc_flag;
    };
    const std::vector<Case> cases = {
        {"301 paint points fit", "\"E\",301,1,1" + ellipse_tail + paint_lines(301), 0},
        {"302 paint points", "\"E\",302,1,1" + ellipse_tail + paint_lines(302), 1},
        {"negative paint-point count", "\"E\",-1,1,1" + ellipse_tail, 1},
        {"string count 20 fits", drawing(20, "R1"), 0},
        {"string count 21", drawing(21, "R1"), 1},
        {"negative string count", "\"D\",0,1,1,3,4,0,0,30,20,-1,9,0,0,0\r\n\"\"\r\n", 1},
        {"string of 128 characters fits", drawing(1, std::string(128, 'R')), 0},
        {"string of 129 characters", drawing(1, std::string(129, 'R')), 1},
        {"string of 5000 characters", drawing(1, std::string(5000, 'R')), 1},
        {"symbol name of 129 characters",
         "\"2\",0,1,1,3,8,0,0,0,0,0,9,0,0,0\r\n\"\"\r\n\"" + std::string(129, 'N') + "\"\r\n", 1},
        {"group 7", "\"7\",0,1,1,3,8,0,0,0,0,0,9,0,0,0\r\n\"\"\r\n\"BOX       \"\r\n", 1},
        {"group 99999", "\"99999\",0,1,1,3,8,0,0,0,0,0,9,0,0,0\r\n\"\"\r\n\"BOX       \"\r\n", 1},
        {"non-numeric origin", "\"E\",0,abc,1" + ellipse_tail, 1},
        {"origin beyond 16 bits", "\"E\",0,40000,1" + ellipse_tail, 1},
        {"fraction in a colour", "\"E\",0,1,1,1.5,4,0,0,41,20,0,9,0,0,0\r\n", 1},
        {"non-numeric paint offset", "\"E\",1,1,1" + ellipse_tail + "1,x,3\r\n", 1},
        {"kind left open", "\"E", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read_from(c.bytes + eof);
        EXPECT_EQ(m.state.esc_flag, c.esc_flag);
        EXPECT_LE(m.state.current_object.paint_point_count, max_paint_points);
        EXPECT_LE(m.state.current_object.string_count, max_string_index);
    }
}

// A value the object cannot be drawn or plotted with is an incorrect record,
// like a cut record, and is not stored; the values the system itself writes
// at the edges of each range still read. The EDIT tool is current, so only
// the reading is tried, not the completion.
TEST_F(GraphFileTest, RecordsWithValuesThatCannotBeDrawnAreIncorrect) {
    // Only the reading is tried here, so library lookups and glyph building stay out of the
    // results.
    m.state.current_tool = tool::edit;
    // A header with the given kind, colour, scale, font, width, background,
    // palette and paint-point count; strings and paint points follow.
    // Paint colours are taken as they come: the fill uses their low two bits.
    auto header = [](const std::string& kind, int colour, int scale, int font, int width, int background,
                     int palette, int paint_points = 0) {
        // The string count item is 0 for a text, whose record holds only string 0, and 1
        // otherwise, matching the two strings in drawing_strings.
        return "\"" + kind + "\"," + std::to_string(paint_points) + ",10,10," + std::to_string(colour) + "," +
               std::to_string(scale) + ",0," + std::to_string(font) + "," + std::to_string(width) + ",20," +
               (kind == "W" ? "0," : "1,") + std::to_string(background) + "," + std::to_string(palette) +
               ",0,0\r\n";
    };
    const std::string drawing_strings = "\"\"\r\n\"R5\"\r\n";
    const std::string text_string = "\"HI\"\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        int esc_flag;
    };
    // Sizes are checked after scaling into 16 bits. A width of 16383 at scale 8 doubles to 32766
    // and fits, while 16384 would double to 32768. Paint offsets follow the same rule, where
    // -16384 gives -32768. A drawing's width of 30000 is not checked this way, and the font is
    // checked only for texts, from 1 to 5.
    const std::vector<Case> cases = {
        {"colour 3 fits", header("D", 3, 4, 0, 30, 9, 0) + drawing_strings, 0},
        {"colour 4", header("D", 4, 4, 0, 30, 9, 0) + drawing_strings, 1},
        {"colour -1", header("D", -1, 4, 0, 30, 9, 0) + drawing_strings, 1},
        {"scale 1 fits", header("D", 3, 1, 0, 30, 9, 0) + drawing_strings, 0},
        {"scale 255 fits", header("D", 3, 255, 0, 30, 9, 0) + drawing_strings, 0},
        {"scale 0", header("D", 3, 0, 0, 30, 9, 0) + drawing_strings, 1},
        {"scale -4", header("D", 3, -4, 0, 30, 9, 0) + drawing_strings, 1},
        {"scale 256", header("D", 3, 256, 0, 30, 9, 0) + drawing_strings, 1},
        {"ellipse at scale 396 fits", header("E", 3, 396, 0, 2, 9, 0), 0},
        {"ellipse at scale 0", header("E", 3, 0, 0, 2, 9, 0), 1},
        {"ellipse width 16383 at scale 8 fits", header("E", 3, 8, 0, 16383, 9, 0), 0},
        {"ellipse width 16384 at scale 8", header("E", 3, 8, 0, 16384, 9, 0), 1},
        {"ellipse width -16385 at scale 8", header("E", 3, 8, 0, -16385, 9, 0), 1},
        {"drawing width 30000 at scale 8 fits", header("D", 3, 8, 0, 30000, 9, 0) + drawing_strings, 0},
        {"text in font 1 fits", header("W", 3, 4, 1, 30, 9, 0) + text_string, 0},
        {"text in font 5 fits", header("W", 3, 4, 5, 30, 9, 0) + text_string, 0},
        {"text in font 0", header("W", 3, 4, 0, 30, 9, 0) + text_string, 1},
        {"text in font 6", header("W", 3, 4, 6, 30, 9, 0) + text_string, 1},
        {"drawing carrying font 9 fits", header("D", 3, 4, 9, 30, 9, 0) + drawing_strings, 0},
        {"background 15 fits", header("D", 3, 4, 0, 30, 15, 1) + drawing_strings, 0},
        {"background 16", header("D", 3, 4, 0, 30, 16, 0) + drawing_strings, 1},
        {"background -1", header("D", 3, 4, 0, 30, -1, 0) + drawing_strings, 1},
        {"palette 2", header("D", 3, 4, 0, 30, 9, 2) + drawing_strings, 1},
        {"palette -1", header("D", 3, 4, 0, 30, 9, -1) + drawing_strings, 1},
        {"paint offset 16383 at scale 8 fits", header("E", 3, 8, 0, 30, 9, 0, 1) + "1,16383,-16384\r\n", 0},
        {"paint offset 16384 at scale 8", header("E", 3, 8, 0, 30, 9, 0, 1) + "1,16384,5\r\n", 1},
        {"paint offset -16385 at scale 8",
         header("D", 3, 8, 0, 30, 9, 0, 1) + "1,5,-16385\r\n" + drawing_strings, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is given valid colours before the read. After a rejected read, whatever the
        // read left in them must still be between 0 and 15 and between 0 and 1.
        m.state.background_colour = 7;
        m.state.palette = 1;
        read_from(c.bytes + eof);
        EXPECT_EQ(m.state.esc_flag, c.esc_flag);
        EXPECT_EQ(m.events.beeps, 0);
        if (c.esc_flag == 1) {
            // Whatever was read, the screen colours the object would set can still be put on the screen.
            EXPECT_GE(m.state.background_colour, 0);
            EXPECT_LE(m.state.background_colour, 15);
            EXPECT_GE(m.state.palette, 0);
            EXPECT_LE(m.state.palette, 1);
        }
    }
}

// An empty file, or one holding only the end-of-file byte, has no record at all, so the first read
// raises the flag.
TEST_F(GraphFileTest, AnEmptyGraphFileIsAnIncorrectRecordAtOnce) {
    for (const std::string& bytes : {std::string(), eof}) {
        read_from(bytes);
        EXPECT_EQ(m.state.esc_flag, 1);
    }
}

TEST_F(GraphFileTest, OtherReadFailuresAreNotTakenForTheEndOfTheFile) {
    // With no input file open, the read throws FatalError instead of raising esc_flag as it does
    // at the end of a file.
    m.files.close(input_file_number);
    EXPECT_THROW(read_object(m.machine), FatalError);  // no input file open
}

}  // namespace
}  // namespace dova
