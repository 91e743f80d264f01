// The TEXT tool over small fixture fonts on drive A: widths, glyph prefixes,
// the end-of-text corrections, the next line's position and text through a
// graph file.
#include "tools/text_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/graph_file.h"
#include "tests/support/text_grid.h"
#include "tests/tools/tool_rig.h"
#include "tools/glyph_call.h"

namespace dova {
namespace {

using testing::ToolRig;

// Characters 127, 130 and 132 lie inside 32..132, so each is a glyph of its own (codes 95, 98 and
// 100). Fonts 4 and 5 put them before certain letters, as the prefix cases below show.
constexpr char special_127 = static_cast<char>(127);
constexpr char special_130 = static_cast<char>(130);
constexpr char special_132 = static_cast<char>(132);

// Fixed fonts: every glyph advances by its cell. Proportional fonts: every
// glyph is 10 wide except W, 19 wide.
int fixture_width(int glyph_code) {
    // The glyph code of W is 'W' - 32 = 55. Every other code, the blank 0 included, gets 10.
    return glyph_code == 'W' - 32 ? 19 : 10;
}

// Fonts 3 to 5 get 101 width lines ahead of the 101 quoted glyph strings. Fonts 1 and 2 get only
// the glyph strings, and their advances of 8 and 16 equal the cell widths of the font table.
std::string fixture_font(int font) {
    const bool proportional = font >= 3;
    std::string file;
    for (int c = 0; proportional && c < 101; ++c)
        file += std::to_string(fixture_width(c)) + "\r\n";
    for (int c = 0; c < 101; ++c) {
        const int advance = font == 1 ? 8 : font == 2 ? 16 : fixture_width(c);
        file += "\"BR" + std::to_string(advance) + "\"\r\n";
    }
    return file + '\x1a';
}

struct TextRig : ToolRig {
    // All five font files are written for every rig, so any valid font answer finds its file.
    TextRig() {
        for (int font = 1; font <= 5; ++font)
            t.root.put_file('A', "DOVA.FT" + std::to_string(font), fixture_font(font));
        // (20, 60) is where the first text is placed; the next-line test works out its y values
        // from this 60.
        state.chosen_point = {20, 60};
    }
    // Font and text, then the placement keys, then Esc at the next font prompt.
    void run(const std::string& font, const std::string& text, const std::string& placement_keys = "W") {
        // Keys are only queued here. text_tool takes them in this order when it runs, and the
        // closing Esc ends it at the next font prompt.
        answer(font);
        answer(text);
        input.type(placement_keys);
        esc();
        text_tool(machine);
    }
};

// Mirrors the glyph part of the drawing string: one call per character at code - 32. It is used
// only on texts within 32..132, since it does not send other characters to the blank.
std::string glyph_calls(const std::string& text) {
    std::string calls;
    for (const char c : text)
        calls += glyph_call(static_cast<unsigned char>(c) - 32);
    return calls;
}

TEST(TextTool, WidthsOfTheFonts) {
    // Fixed fonts measure characters x cell - 1: 40 x 8 - 1 = 319 and 1 x 8 - 1 = 7. Proportional
    // fonts sum the advances with nothing taken off: 10 + 19 + 10 = 39 for aWa. Heights are the
    // font table's 9, 18, 20 and 32.
    struct Case {
        const char* name;
        const char* font;
        std::string text;
        int width;
        int height;
    } cases[] = {
        {"font 1, 40 characters", "1", std::string(40, 'x'), 319, 9},
        {"font 2, 20 characters", "2", std::string(20, 'x'), 319, 18},
        {"font 1, one character", "1", "x", 7, 9},
        {"font 3 adds the glyphs' widths", "3", "aWa", 39, 20},
        {"font 4", "4", "ab", 20, 32},
    };
    for (const Case& c : cases) {
        TextRig m;
        m.run(c.font, c.text);
        EXPECT_EQ(m.object.width, c.width) << c.name;
        EXPECT_EQ(m.object.height, c.height) << c.name;
        EXPECT_EQ(m.state.object_count, 1) << c.name;
    }
}

TEST(TextTool, TheTextIsLimitedByTheFontsLongestText) {
    TextRig m;
    // Font 2's longest text is 20 characters, so 5 of the 25 are dropped.
    m.run("2", std::string(25, 'y'));
    EXPECT_EQ(m.object.strings[0], std::string(20, 'y'));
}

TEST(TextTool, GlyphPrefixesOfFontsFourAndFive) {
    // Font 4 puts a prefix before each capital (B gets 127, U gets 132, S gets 130). Font 5 looks
    // only at the first character and gives a prefix to lower case. Font 3 adds none. The baseline
    // move is 16 for font 3 and 25 for fonts 4 and 5.
    struct Case {
        const char* name;
        const char* font;
        const char* typed;
        std::string stored;
    } cases[] = {
        {"BUS in font 4", "4", "BUS", std::string{special_127, 'B', special_132, 'U', special_130, 'S'}},
        {"font 4 lower case takes none", "4", "bus", "bus"},
        {"zebra in font 5", "5", "zebra", std::string{special_127} + "zebra"},
        {"Zebra in font 5", "5", "Zebra", "Zebra"},
        {"font 5 looks at the first character only", "5", "jazz", std::string{special_132} + "jazz"},
        {"font 3 takes none", "3", "BUS", "BUS"},
    };
    for (const Case& c : cases) {
        TextRig m;
        m.run(c.font, c.typed, "\x1b");  // Esc drops the object after it was made
        EXPECT_EQ(m.object.strings[0], c.stored) << c.name;
        const std::string baseline = c.font[0] == '3' ? "BD 16" : "BD 25";
        EXPECT_EQ(m.object.strings[1], baseline + glyph_calls(c.stored)) << c.name;
        EXPECT_EQ(m.object.kind, "W") << c.name;
    }
}

// 31 glyphs of 10 fit into 319; the 32nd does not.
TEST(TextTool, FontFourCutAfterASpecialGlyphEndsWithTheLetterBefore) {
    TextRig m;
    // The 30 a's take 300 and B's 127 prefix brings that to 310. B itself would reach 320, so the
    // cut falls between the prefix and the letter, and the lone prefix is dropped too.
    const std::string typed = std::string(30, 'a') + "B";
    m.run("4", typed, "\x1b");
    EXPECT_EQ(m.object.strings[0], std::string(30, 'a'));
    EXPECT_EQ(m.object.strings[1], "BD 25" + glyph_calls(std::string(30, 'a')));
}

TEST(TextTool, FontsThreeToFiveAreCutAt319) {
    TextRig m;
    // The width is 310 after 31 glyphs; a 32nd would make 320.
    m.run("3", std::string(32, 'a'), "\x1b");
    EXPECT_EQ(m.object.strings[0], std::string(31, 'a'));
    EXPECT_EQ(m.object.width, 310);
}

TEST(TextTool, ExtraWidthOfFontFivesLastGlyph) {
    // Font 5 adds to the width after its last glyph: 1 for T, V and Z, 2 for X and slash, 3 for N
    // and W (10 + 19 + 3 = 32 for bW), and nothing for other characters.
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
        int width;
    } cases[] = {
        {"T", "bT", "bT", 21},
        {"V", "bV", "bV", 21},
        {"Z", "bZ", "bZ", 21},
        {"X", "bX", "bX", 22},
        {"slash", "b/", "b/", 22},
        {"N", "bN", "bN", 23},
        {"W", "bW", "bW", 32},
        {"other letters", "bq", "bq", 20},
        // 300 + 19 fits, but the extra 3 passes 319: W goes again.
        {"W beyond 319", "B" + std::string(29, 'a') + "W", "B" + std::string(29, 'a'), 300},
    };
    for (const Case& c : cases) {
        TextRig m;
        m.run("5", c.typed, "\x1b");
        EXPECT_EQ(m.object.strings[0], c.stored) << c.name;
        EXPECT_EQ(m.object.strings[1], "BD 25" + glyph_calls(c.stored)) << c.name;
        EXPECT_EQ(m.object.width, c.width) << c.name;
    }
}

TEST(TextTool, CharactersWithoutAGlyphDrawTheBlank) {
    TextRig m;
    // 0xC8 (200) lies beyond 132 and draws glyph 0. a and b are codes 65 and 66, after font 1's
    // baseline move of 6.
    m.run("1", std::string("a\xC8") + "b", "\x1b");
    EXPECT_EQ(m.object.strings[1], "BD 6" + glyph_call(65) + glyph_call(0) + glyph_call(66));
}

TEST(TextTool, NextLineStartsBelowTheLastOne) {
    // The first line's placement key sets the second line's y. W adds the 9-pixel height plus half
    // of it, rounded down to 4; Esc adds only the half.
    struct Case {
        const char* name;
        const char* first_keys;  // the placement of the first line
        int second_y;
    } cases[] = {
        {"after W, one and a half heights", "W", 60 + 9 + 4},
        {"after Esc, half a height", "\x1b", 60 + 4},
    };
    for (const Case& c : cases) {
        TextRig m;
        m.answer("1");
        m.answer("one");
        m.input.type(c.first_keys);
        m.answer("1");
        m.answer("two");
        m.input.type("W");
        m.esc();
        text_tool(m.machine);
        // The second line was also written with W, so the chosen point has moved on by another 9 +
        // 4.
        EXPECT_EQ(m.state.chosen_point.y, c.second_y + 9 + 4) << c.name;
        const std::string file = m.working_file();
        EXPECT_NE(
            file.find("\"W\",0,20," + std::to_string(c.second_y) + ",3,4,0,1,23,9,0,9,0,0,0\r\n\"two\"\r\n"),
            std::string::npos)
            << c.name << ": " << file;
    }
}

TEST(TextTool, QuotesSurviveTheGraphFile) {
    TextRig m;
    m.run("1", "He said \"hi\"");
    // Closes the working file, then reads the same file back as input, as the reading tool would.
    m.t.files.close(working_file_number);
    m.t.files.open(input_file_number, "A:DOVAT.GRF", FileMode::input);
    m.state.current_tool = tool::reading;
    read_object(m.machine);
    EXPECT_EQ(m.object.strings[0], "He said \"hi\"");
    EXPECT_EQ(m.object.strings[1], "BD 6" + glyph_calls("He said \"hi\""));
}

TEST(TextTool, PlacementIgnoresFlipAndPaint) {
    TextRig m;
    // Of these keys only U leaves a trace: the field that reads 4 in the next-line test's record
    // reads 8 here. 15 is the width of "ab", 2 x 8 - 1.
    m.run("1", "ab", "FPNUW");
    EXPECT_EQ(m.working_file(), "\"W\",0,20,60,3,8,0,1,15,9,0,9,0,0,0\r\n\"ab\"\r\n");
}

TEST(TextTool, WrongFontNumbersBeepEmptyTextsAskAgain) {
    TextRig m;
    // Out-of-range numbers, a letter and an empty answer each beep and ask for the font again,
    // four beeps in all.
    for (const char* wrong : {"0", "6", "x", ""})
        m.answer(wrong);
    m.answer("1");
    // An empty text asks for the text again without a beep, since the count stays at 4.
    m.answer("");
    m.answer("ok");
    m.input.type("W");
    m.esc();
    text_tool(m.machine);
    EXPECT_EQ(m.t.events.beeps, 4);
    EXPECT_EQ(m.object.strings[0], "ok");
    EXPECT_EQ(m.state.object_count, 1);
}

TEST(TextTool, EscAtEitherPromptReturns) {
    // false presses Esc at the font prompt; true answers font 2 first, then presses Esc at the
    // text prompt.
    for (const bool at_text : {false, true}) {
        TextRig m;
        if (at_text) m.answer("2");
        m.esc();
        text_tool(m.machine);
        // Every queued key was used, no working file was made and the lowercase flag is back at 0.
        EXPECT_TRUE(m.input.keys.empty());
        EXPECT_FALSE(m.working_file_exists());
        EXPECT_EQ(m.state.lowercase_flag, 0);
        if (at_text) {
            EXPECT_EQ(testing::text_at(m.last_screen(), 5, 1, 22), "Enter a line of text: ");
        }
        // The font prompt on row 3 is still on the screen in both cases.
        EXPECT_EQ(testing::text_at(m.last_screen(), 3, 1, 28), "Enter a font number (1 - 5):");
    }
}

// With two displays the monochrome display shows the colour instructions and
// the W line right after them: no F, P or N line.
TEST(TextTool, InstructionsOnTheMonochromeDisplay) {
    TextRig m;
    // The instructions go to the monochrome screen, which was_shown searches among the screens
    // recorded at each key read.
    m.use_two_displays();
    m.run("1", "ab");
    EXPECT_TRUE(m.was_shown(13, 1, "        U key to scale up"));
    EXPECT_TRUE(m.was_shown(14, 1, "        W key to write the object onto your temporary graph file"));
    EXPECT_EQ(m.state.object_count, 1);
}

}  // namespace
}  // namespace dova
