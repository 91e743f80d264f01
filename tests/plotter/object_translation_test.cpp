// Whole objects through the two translators: preambles, pen selection,
// scaling, text objects glyph by glyph, and the preparation of ellipses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotter/hpgl_translator.h"
#include "plotter/layout.h"
#include "plotter/prepare_object.h"
#include "plotter/type2_translator.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::RecordingSerial;

// Fills only kind 'D', position, colour, scale and strings; width, height and font keep their
// defaults, which the ellipse and text tests then overwrite.
PlotObject drawing(int x, int y, int colour, int scale, std::vector<std::string> strings) {
    PlotObject object;
    object.kind = 'D';
    object.x = x;
    object.y = y;
    object.colour = colour;
    object.scale = scale;
    object.strings = std::move(strings);
    return object;
}

// A link whose plotter answers every enquiry at once.
struct ReadyLink {
    // serial is declared before link, so it is built first and the link can be constructed over
    // it.
    explicit ReadyLink(int type) : link(serial, type) {}
    RecordingSerial serial;
    PlotterLink link;
    testing::TempRoot root;
    // Declared after root, so the temporary directory exists before the file layer is rooted in
    // it.
    DosFiles files{root.path()};
    LoadedFont font;

    // Everything sent, with the answers queued in advance.
    std::string send_hpgl(HpglTranslator& translator, const PlotObject& object, int text_height = 0) {
        // Queues 50 carriage returns so that each enquiry made while the object is sent is
        // answered at once and the translator never waits.
        serial.replies.assign(50, '\r');
        // Cleared first, so the returned text holds only this object's bytes and not earlier ones.
        serial.sent.clear();
        translator.translate_and_send(object, text_height, font, files);
        return serial.sent;
    }
    std::string send_type2(Type2Translator& translator, const PlotObject& object, int text_height = 0) {
        serial.replies.clear();
        // A type-2 answer is the pair 0x01 and carriage return; 50 pairs are queued.
        for (int i = 0; i < 50; ++i)
            serial.replies.insert(serial.replies.end(), {'\x01', '\r'});
        serial.sent.clear();
        translator.translate_and_send(object, text_height, font, files);
        return serial.sent;
    }
};

// y is flipped: 199 - 50 = 149. BM+10,+5 becomes the pen-up move PU10,-5, with the screen's
// downward y negated. R20 and D10 become PD20,0 and then 0,-10.
TEST(HpglObject, FirstObjectOfAJobCarriesScalingPositionAndPen) {
    ReadyLink plotter(1);
    HpglTranslator translator(plotter.link, layout::horizontal);
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(100, 50, 1, 4, {"", "BM+10,+5R20D10"})),
              "\x07\rSC0 319 0 199PA 100 149SP 1PRPU10,-5PD20,0,0,-10PU\r");
}

// Scale 8 halves the range: 319 * 4 / 8 = 159.5 is sent as 160, and 199 * 4 / 8 = 99.5 as 100, so
// each unit draws twice as long. On the next objects, position 0, 199 flips to PA 0 0, and U
// becomes PD0,1.
TEST(HpglObject, ScaleOtherThanFourScalesThePlotterAndTheNextObjectRestoresIt) {
    ReadyLink plotter(1);
    HpglTranslator translator(plotter.link, layout::horizontal);
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(100, 50, 1, 8, {"", "R5"})),
              "\x07\rSC0 319 0 199PA 100 149SP 1SC0 160 0 100PRPD5,0PU\r");
    // Same colour: no pen selection; the page scaling comes back first.
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 1, 4, {"", "U"})),
              "\x07\rSC0 319 0 199PA 0 0PRPD0,1PU\r");
    // Scaling already right: none is sent.
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 1, 4, {"", "U"})), "\x07\rPA 0 0PRPD0,1PU\r");
}

// A plotter of type 3 uses the 399-by-319 scaling, and the position depends only on the layout
// here. With the axes turned, R5 is sent as PD0,5.
TEST(HpglObject, VerticalPositionsOfTheThreeLayouts) {
    struct Case {
        int layout_state;
        const char* position;
    };
    for (const Case& c :
         {Case{layout::vertical_single, "PA 149.5 100"}, Case{layout::vertical_first_of_two, "PA 50 100"},
          Case{layout::vertical_second_of_two, "PA 249 100"}}) {
        ReadyLink plotter(3);
        HpglTranslator translator(plotter.link, c.layout_state);
        const std::string sent = plotter.send_hpgl(translator, drawing(100, 50, 1, 4, {"", "R5"}));
        EXPECT_EQ(sent, std::string("\x07\rSC0 399 0 319") + c.position + "SP 1PRPD0,5PU\r")
            << c.layout_state;
    }
}

// Colour 3 is drawn with pen 2, yet selected_colour records the colour 3 and not the pen. The
// callback receives the colour before a single byte is sent.
TEST(HpglObject, PenOfColoursAboveTwoIsTwoAndThePenChangeComesFirst) {
    ReadyLink plotter(1);
    std::vector<int> asked;
    HpglTranslator translator(plotter.link, layout::horizontal, [&](int colour) {
        asked.push_back(colour);
        EXPECT_TRUE(plotter.serial.sent.empty()) << "the pen is asked for before the object is sent";
    });
    const std::string sent = plotter.send_hpgl(translator, drawing(10, 10, 3, 4, {"", "R"}));
    EXPECT_EQ(asked, std::vector<int>{3});
    EXPECT_NE(sent.find("SP 2PR"), std::string::npos) << sent;
    EXPECT_EQ(plotter.link.selected_colour, 3);
}

// Scaling and colour are preset to match the object, so no SC or SP appears. An empty string 0
// makes sending start at string 1, and even that empty string is sent as its own transmission. A
// non-empty string 0 such as "L" is sent first. A drawing whose only string is string 0, and
// empty, sends nothing.
TEST(HpglObject, StringRangeStartsAtFlipPrefixOrStringOneAndEmptyStringsStillTransmit) {
    ReadyLink plotter(1);
    plotter.link.scaling_x = 319;
    plotter.link.selected_colour = 1;
    HpglTranslator translator(plotter.link, layout::horizontal);
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 1, 4, {"", "", "R"})),
              "\x07\rPA 0 0PRPU\r\x07\rPD1,0PU\r");
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 1, 4, {"L", "R"})),
              "\x07\rPA 0 0PRPD-1,0PU\r\x07\rPD1,0PU\r");
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 1, 4, {""})), "");
}

// Objects that send nothing: an ellipse too narrow to have segments, a
// drawing without outline strings, a text whose glyphs are all empty.
std::vector<std::pair<const char*, PlotObject>> silent_objects(ReadyLink& plotter) {
    // Font number 2 marks the font as loaded, so no font file is read, and B's glyph is empty.
    plotter.font.number = 2;  // already loaded: no font file is read
    plotter.font.glyphs['B' - 32] = "";
    // Prepared at once: with width 1 it becomes a drawing with no strings, as the PrepareObject
    // tests show.
    PlotObject ellipse = drawing(40, 40, 1, 4, {});
    ellipse.kind = 'E';
    ellipse.width = 1;
    ellipse.height = 30;
    PointList points;
    prepare_object(ellipse, points);
    PlotObject text = drawing(40, 40, 1, 8, {"BB"});
    text.kind = 'W';
    text.font = 2;
    return {{"ellipse of width 1", ellipse},
            {"drawing without outline", drawing(40, 40, 1, 8, {""})},
            {"text of empty glyphs", text}};
}

// The pen and scaling of a preamble that was never sent are not taken as
// sent: the next object selects them itself.
TEST(HpglObject, AnObjectWithNothingToSendLeavesThePlotterAsItWas) {
    // probe only carries the font that silent_objects sets up. Each object then goes to a fresh
    // link with a copy of that font, so no state is shared between cases.
    ReadyLink probe(1);
    for (auto& [name, silent] : silent_objects(probe)) {
        SCOPED_TRACE(name);
        ReadyLink plotter(1);
        plotter.font = probe.font;
        HpglTranslator translator(plotter.link, layout::horizontal);
        EXPECT_EQ(plotter.send_hpgl(translator, silent, 14), "");
        // The following object still gets the full preamble (scaling, position and pen), just as
        // the first object of a job would.
        EXPECT_EQ(plotter.send_hpgl(translator, drawing(100, 50, 1, 4, {"", "R5"})),
                  "\x07\rSC0 319 0 199PA 100 149SP 1PRPD5,0PU\r");
    }
}

TEST(Type2Object, AnObjectWithNothingToSendLeavesThePlotterAsItWas) {
    ReadyLink probe(2);
    for (auto& [name, silent] : silent_objects(probe)) {
        SCOPED_TRACE(name);
        ReadyLink plotter(2);
        plotter.font = probe.font;
        Type2Translator translator(plotter.link, layout::horizontal);
        EXPECT_EQ(plotter.send_type2(translator, silent, 14), "");
        // The same rule holds for type 2: the following object sends its pen selection F 1 as a
        // first object would.
        EXPECT_EQ(plotter.send_type2(translator, drawing(100, 50, 1, 4, {"", "R5"})),
                  "\x11"
                  "0\r 1000/ 1392KF 1H40/0IJH\r");
    }
}

// A pen change that puts the pen away for an object that then sends nothing
// leaves no pen selected: the next object selects its pen again.
TEST(HpglObject, APenPutAwayForASilentObjectIsSelectedAgain) {
    // The callback puts the pen away by sending "SP;" and sets selected_colour to 0. A colour-3
    // object with only an empty string 0 therefore sends nothing but that.
    ReadyLink plotter(1);
    plotter.link.scaling_x = 319;
    plotter.link.selected_colour = 2;
    HpglTranslator translator(plotter.link, layout::horizontal, [&](int) {
        plotter.link.send_line("SP;");
        plotter.link.selected_colour = 0;
    });
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 3, 4, {""})), "SP;\r");
    // With selected_colour at 0, the callback runs again for colour 2 and "SP 2" follows, even
    // though colour 2 was selected before the silent object.
    EXPECT_EQ(plotter.send_hpgl(translator, drawing(0, 199, 2, 4, {"", "R"})),
              "SP;\r\x07\rPA 0 0SP 2PRPD1,0PU\r");
}

// prepare_object returns 14 as the text height. The glyph pass first moves down 14 units to the
// base line, sends A's glyph U4R2D4 as PD0,4,2,0,0,-4, sends nothing for B's empty glyph, and
// draws character 1 as the blank glyph BR6, in a separate transmission.
TEST(HpglObject, TextGoesCharacterByCharacterThroughTheGlyphs) {
    ReadyLink plotter(1);
    plotter.font.number = 2;         // already loaded: no font file is read
    plotter.font.glyphs[0] = "BR6";  // blank
    plotter.font.glyphs['A' - 32] = "U4R2D4";
    plotter.font.glyphs['B' - 32] = "";
    PlotObject text = drawing(100, 50, 1, 4, {"AB\x01"});
    text.kind = 'W';
    text.font = 2;
    HpglTranslator horizontal(plotter.link, layout::horizontal);
    PointList points;
    const int h = prepare_object(text, points);
    EXPECT_EQ(h, 14);
    // B has an empty glyph: no transmission; character 1 is drawn as the blank.
    EXPECT_EQ(plotter.send_hpgl(horizontal, text, h),
              "\x07\rSC0 319 0 199PA 100 149SP 1PR0-14;PD0,4,2,0,0,-4PU\r\x07\rPU6,0PU\r");
    HpglTranslator vertical(plotter.link, layout::vertical_single);
    // Resetting scaling_x makes the vertical translator send its own 399-by-319 scaling, and the
    // base-line move turns into PR 14 0.
    plotter.link.scaling_x = 0;
    const std::string sent = plotter.send_hpgl(vertical, text, h);
    EXPECT_EQ(sent.substr(0, sent.find("PD")), "\x07\rSC0 399 0 319PA 149.5 100PR 14 0;");
}

// Worked units: x = 200 + 8 * 100 = 1000 and y = 200 + 8 * (199 - 50) = 1392. At scale 4 each step
// is 8 units with y negated, so BM+10,+5 becomes 80/-40 and D10 becomes 0/-80. At scale 8, R
// becomes 16/0, and the empty last string is still sent, as "H".
TEST(Type2Object, FirstObjectOfAJob) {
    ReadyLink plotter(2);
    Type2Translator translator(plotter.link, layout::horizontal);
    EXPECT_EQ(plotter.send_type2(translator, drawing(100, 50, 2, 4, {"", "BM+10,+5R20D10"})),
              "\x11"
              "0\r 1000/ 1392KF 2H80/-40HJ160/0IJ0/-80JH\r");
    // Same colour: no pen selection; every string is its own transmission.
    EXPECT_EQ(plotter.send_type2(translator, drawing(0, 199, 2, 8, {"", "R", ""})),
              "\x11"
              "0\r 200/ 200K16/0IJH\r\x11"
              "0\rH\r");
}

TEST(Type2Object, ColourZeroFirstGetsNoPenSelection) {
    ReadyLink plotter(2);
    Type2Translator translator(plotter.link, layout::horizontal);
    // Colour 0 sends no F selection, and y = 200 + 8 * 199 = 1792.
    EXPECT_EQ(plotter.send_type2(translator, drawing(0, 0, 0, 4, {"", "D"})),
              "\x11"
              "0\r 200/ 1792K0/-8IJH\r");
}

TEST(Type2Object, PositionsOfTheLayouts) {
    struct Case {
        int layout_state;
        int x_units;
        int y_units;
    };
    for (const Case& c :
         {Case{layout::horizontal, 1000, 1392}, Case{layout::vertical_single, 1197, 650},
          Case{layout::vertical_first_of_two, 600, 650}, Case{layout::vertical_second_of_two, 1794, 650}}) {
        // The horizontal values follow the same formula, 200 plus 8 steps per unit; the vertical
        // layouts use the fixed units listed.
        const Type2Point point = type2_position(100, 50, c.layout_state);
        EXPECT_EQ(point.x_units, c.x_units) << c.layout_state;
        EXPECT_EQ(point.y_units, c.y_units) << c.layout_state;
    }
}

// Horizontally the base-line move is 14 * 8 = 112 units down and R becomes 8/0. Vertically the
// expected text shows 6 units per step: 14 * 6 = 84, and R becomes 0/6.
TEST(Type2Object, TextMovesToTheBaseLineFirst) {
    ReadyLink plotter(2);
    plotter.font.number = 2;
    plotter.font.glyphs['A' - 32] = "R";
    PlotObject text = drawing(100, 50, 0, 4, {"A"});
    text.kind = 'W';
    text.font = 2;
    Type2Translator horizontal(plotter.link, layout::horizontal);
    EXPECT_EQ(plotter.send_type2(horizontal, text, 14),
              "\x11"
              "0\r 1000/ 1392K0/-112J8/0IJH\r");
    Type2Translator vertical(plotter.link, layout::vertical_single);
    EXPECT_EQ(plotter.send_type2(vertical, text, 14),
              "\x11"
              "0\r 1197/ 650K 84/0J0/6IJH\r");
}

// The 20-by-10 ellipse at (50, 60) starts at (50 + 20, 60 + 10 / 2) = (70, 65). Its 61 points,
// counted from index 1, are six per unit of the horizontal radius 10, plus a last point equal to
// the first.
TEST(PrepareObject, EllipseBecomesAClosedPolygonFromItsRightmostPoint) {
    PointList points;
    PlotObject ellipse = drawing(50, 60, 3, 4, {});
    ellipse.kind = 'E';
    ellipse.width = 20;
    ellipse.height = 10;
    EXPECT_EQ(prepare_object(ellipse, points), 0);
    EXPECT_EQ(ellipse.kind, 'D');
    EXPECT_EQ(ellipse.scale, 4);
    EXPECT_EQ(points.count, 6 * 10 + 1);
    EXPECT_EQ(points.x[1], 70);  // rightmost point first
    EXPECT_EQ(points.y[1], 65);
    EXPECT_GT(points.y[2], points.y[1]);  // then downwards on the screen
    EXPECT_EQ(points.x[points.count], 70);
    EXPECT_EQ(points.y[points.count], 65);
    EXPECT_EQ(ellipse.x, 50);
    EXPECT_EQ(ellipse.y, 60);
    EXPECT_EQ(ellipse.width, 20);
    EXPECT_EQ(ellipse.height, 10);
    ASSERT_GE(ellipse.strings.size(), 2u);
    EXPECT_EQ(ellipse.strings[0], "");
    EXPECT_EQ(ellipse.strings[1].substr(0, 3), "BM+");  // blank move from the corner to the first point
}

TEST(PrepareObject, EllipseScaleEntersTheRadii) {
    PointList points;
    PlotObject ellipse = drawing(0, 0, 3, 8, {});
    ellipse.kind = 'E';
    ellipse.width = 10;
    ellipse.height = 4;
    prepare_object(ellipse, points);
    EXPECT_EQ(points.count, 6 * 10 + 1);  // rx = round(8 x 10 / 4) \ 2
    EXPECT_EQ(ellipse.width, 20);
    EXPECT_EQ(ellipse.height, 8);
}

TEST(PrepareObject, EllipseWithoutSegmentsPlotsNothing) {
    PointList points;
    PlotObject ellipse = drawing(0, 0, 3, 4, {});
    ellipse.kind = 'E';
    ellipse.width = 1;
    ellipse.height = 30;
    prepare_object(ellipse, points);
    EXPECT_EQ(ellipse.kind, 'D');
    EXPECT_TRUE(ellipse.strings.empty());
}

// Radius 319 would need 6 * 319 + 1 points, so the count stops at max_points, and the outline is
// spread over several strings after the empty string 0.
TEST(PrepareObject, WideEllipseStaysInsideThePointList) {
    PointList points;
    PlotObject ellipse = drawing(0, 0, 3, 8, {});
    ellipse.kind = 'E';
    ellipse.width = 319;
    ellipse.height = 199;
    prepare_object(ellipse, points);
    EXPECT_EQ(points.count, max_points);
    EXPECT_NEAR(ellipse.width, 2 * 319, 1);
    EXPECT_EQ(ellipse.strings[0], "");
    EXPECT_GT(ellipse.strings.size(), 2u);
}

}  // namespace
}  // namespace dova
