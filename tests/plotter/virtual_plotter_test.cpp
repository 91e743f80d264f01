// The virtual plotter: its answers, its raw files, what its pens draw, and
// that odd bytes never upset it.
#include "platform/virtual_plotter/virtual_plotter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/virtual_plotter/digitizer_points.h"
#include "platform/virtual_plotter/plotter_model.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

// The reply buffer is cleared after copying, so each call returns only the replies since the
// previous call.
std::string replies_of(PlotterModel& model) {
    std::string text(model.replies().begin(), model.replies().end());
    model.replies().clear();
    return text;
}

// Reads the whole file as binary. A file that cannot be opened gives an empty string, which then
// fails any comparison with expected content.
std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The model acts only once a command's CR arrives: the bell sent before "\r" gets no answer until
// that CR comes. A type-2 initialisation makes the model speak type 2, and its enquiry is then
// answered with SOH and CR.
TEST(PlotterModel, AnswersTheEnquiriesOfBothLanguages) {
    PlotterModel model;
    model.receive("\x1b.I255;7;13:\r\x07\r");
    EXPECT_EQ(replies_of(model), "\r");
    model.receive("SC0 319 0 199PA 100 149");  // no CR yet: nothing happens
    model.receive("\r\x07");
    EXPECT_EQ(replies_of(model), "");
    model.receive("\r");
    EXPECT_EQ(replies_of(model), "\r");

    PlotterModel type2;
    type2.receive(
        "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
        "0\r");
    EXPECT_TRUE(type2.speaks_type2());
    EXPECT_EQ(replies_of(type2), "\x01\r");
}

// The digitizer replies must map back to the screen point through the
// system's mappings: HP-GL x = round(x)\32, y = 199 - round(y)\38; type 2
// x = (first 6 characters - 300)\7, y = 199 - (last 5 characters - 200)\8.
TEST(PlotterModel, DigitizerRepliesMapBackToTheirScreenPoints) {
    // Each point is x, y and a pen digit. The model hands out one point per request, in this
    // order.
    const std::vector<DigitizerPoint> points = {{0, 0, 0}, {319, 199, 1}, {100, 37, 1}};
    PlotterModel hpgl(points);
    PlotterModel type2(points);
    type2.receive("\x01P&17,48,0,0,13,0,0,1,26\r?\r");
    for (const DigitizerPoint& point : points) {
        // Each HP-GL request returns "x,y,pen" ended by CR LF, in plotter units. For example, for
        // x 319 the reply's x must lie between 10208 and 10239, so that dividing by 32 gives 319
        // back.
        hpgl.receive("DP;\rOD;\r");
        const std::string reply = replies_of(hpgl);
        ASSERT_EQ(reply.substr(reply.size() - 2), "\r\n");
        const long x = std::stol(reply);
        const long y = std::stol(reply.substr(reply.find(',') + 1));
        EXPECT_EQ(x / 32, point.x);
        EXPECT_EQ(199 - y / 38, point.y);
        EXPECT_EQ(reply.substr(reply.rfind(',') + 1, 1), std::to_string(point.pen));

        // Each type-2 request returns a 12-character item. The first six characters carry x and
        // the next five carry y, offset and scaled as described above.
        type2.receive("0\r");
        const std::string item = replies_of(type2);
        ASSERT_EQ(item.size(), 12u);
        EXPECT_EQ((std::stol(item.substr(0, 6)) - 300) / 7, point.x);
        EXPECT_EQ(199 - (std::stol(item.substr(6, 5)) - 200) / 8, point.y);
    }
    // All three points have been handed out, so further requests get nothing and a link reading
    // one would wait.
    hpgl.receive("OD;\r");  // the readings ran out: the request stays unanswered
    EXPECT_EQ(replies_of(hpgl), "");
    type2.receive("0\r");
    EXPECT_EQ(replies_of(type2), "");
}

// PA 100 149 under the 0..319 by 0..199 user scaling lands at 100 and 149 user units. The relative
// PD moves then add the points 105,149 and 105,139. The later moves with the pen up and put away
// add no stroke.
TEST(PlotterModel, HpglPensDrawInUserUnits) {
    PlotterModel model;
    model.receive(
        "\x1b.I255;7;13:\rVS\r\x07\rSC0 319 0 199PA 100 149SP 1PRPD5,0,0,-10PU\r\x07\rSPPA0,0\rSP\r");
    const PenDrawing& drawing = model.drawing();
    ASSERT_EQ(drawing.strokes.size(), 1u);
    EXPECT_EQ(drawing.strokes[0].pen, 1);
    const std::span<const PaperPoint> points = drawing.points_of(drawing.strokes[0]);
    ASSERT_EQ(points.size(), 3u);
    const double ux = hpgl_page_width / 319;
    const double uy = hpgl_page_height / 199;
    EXPECT_FLOAT_EQ(points[0].x, static_cast<float>(100 * ux));
    EXPECT_FLOAT_EQ(points[0].y, static_cast<float>(149 * uy));
    EXPECT_FLOAT_EQ(points[1].x, static_cast<float>(105 * ux));
    EXPECT_FLOAT_EQ(points[2].y, static_cast<float>(139 * uy));
}

TEST(PlotterModel, HpglObjectScalingEnlargesRelativeMoves) {
    PlotterModel model;
    // The second SC, given after the PA, sets a new scaling of 160 units across the page, used by
    // the relative move that follows. PR10,0 therefore moves the pen 10 × page width / 160.
    model.receive("SC0 319 0 199PA 0 0SP 2SC0 160 0 100PRPD10,0PU\r");
    const PenDrawing& drawing = model.drawing();
    ASSERT_EQ(drawing.strokes.size(), 1u);
    EXPECT_EQ(drawing.strokes[0].pen, 2);
    EXPECT_FLOAT_EQ(drawing.points_of(drawing.strokes[0])[1].x, 10 * hpgl_page_width / 160);
}

// Type-2 coordinates go to the page as they are, in plotter units. The pen starts at 1000,1392.
// The first move to 80,-40 puts it at 1080,1352. The draws by 160,0 and 0,-80 reach 1240,1352 and
// then 1240,1272.
TEST(PlotterModel, Type2LettersMoveThePens) {
    PlotterModel model;
    model.receive(
        "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
        "0\r 1000/ 1392KF 2H80/-40HJ160/0IJ0/-80JH\r");
    const PenDrawing& drawing = model.drawing();
    EXPECT_EQ(drawing.page_width, type2_page_width);
    ASSERT_EQ(drawing.strokes.size(), 1u);
    EXPECT_EQ(drawing.strokes[0].pen, 2);
    const std::span<const PaperPoint> points = drawing.points_of(drawing.strokes[0]);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].x, 1080);
    EXPECT_FLOAT_EQ(points[0].y, 1352);
    EXPECT_FLOAT_EQ(points[2].x, 1240);
    EXPECT_FLOAT_EQ(points[2].y, 1272);
}

// Moves that leave the pen where it is add nothing, however many come.
TEST(PlotterModel, MovesThatStayPutAddNoPoints) {
    PlotterModel model;
    // The PD list first repeats the current point 10,000 times, then moves to 20,10. Only the
    // start point and 20,10 should be stored, in the one stroke and in the drawing's whole point
    // list.
    std::string bytes = "SP1PA10,10PD";
    for (int i = 0; i < 10000; ++i)
        bytes += "10,10,";
    bytes += "20,10PU\r";
    model.receive(bytes);
    const PenDrawing& drawing = model.drawing();
    ASSERT_EQ(drawing.strokes.size(), 1u);
    EXPECT_EQ(drawing.points.size(), 2u);
}

// The strokes read back from the d attributes of an SVG ("M x y" starts a
// path, "m dx dy" a later stroke of it, "l" pairs draw), in plotter units
// with y upwards, each with the pen's colour.
struct SvgStroke {
    // The ink is the path's stroke attribute, compared with `pen_ink` of the pen.
    std::string ink;
    // Absolute points, already flipped back to y upwards.
    std::vector<PaperPoint> points;
};

// Reads each path's stroke attribute and its d data. A letter sets the current command. Each
// number pair after M is absolute, and after m or l it is added to the running position. A pair
// after M or m starts a new stroke, and a pair after l extends the last one.
std::vector<SvgStroke> strokes_in_svg(const std::string& svg, double page_height) {
    std::vector<SvgStroke> strokes;
    for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
        const std::size_t ink_at = svg.find("stroke=\"", at) + 8;
        const std::string ink = svg.substr(ink_at, svg.find('"', ink_at) - ink_at);
        const std::size_t data_at = svg.find(" d=\"", at) + 4;
        const std::string data = svg.substr(data_at, svg.find('"', data_at) - data_at);
        const char* p = data.c_str();
        char command = 0;
        double x = 0;
        double y = 0;
        while (*p != 0) {
            if (std::isalpha(static_cast<unsigned char>(*p))) {
                command = *p++;
                continue;
            }
            char* end = nullptr;
            const double first = std::strtod(p, &end);
            const double second = std::strtod(end, &end);
            // `strtod` leaves `end` at its input when nothing parses, so this catches a first
            // number that failed; without the check `p` would never advance.
            if (end == p) {
                ADD_FAILURE() << "not a number at " << p;
                return strokes;
            }
            p = end;
            x = command == 'M' ? first : x + first;
            y = command == 'M' ? second : y + second;
            // The SVG's y runs downwards from the top, so subtracting from the page height returns
            // to the drawing's y-up units.
            const PaperPoint point{static_cast<float>(x), static_cast<float>(page_height - y)};
            if (command == 'M' || command == 'm') {
                strokes.push_back({ink, {point}});
            } else {
                EXPECT_EQ(command, 'l') << data;
                strokes.back().points.push_back(point);
            }
        }
    }
    return strokes;
}

// The SVG's relative path data lands on every point the pens drew (to the
// hundredth of a unit it is written in, without adding up along a stroke or
// from one stroke to the next), in the pens' colours; moves that round to
// nothing are left out, and a stroke of one point is a dot.
TEST(PenDrawing, SvgPathsRetraceThePens) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> pens;
        std::vector<std::vector<PaperPoint>> expected;  // y upwards
    };
    // 3,000 absolute moves. If error added up across the relative steps the SVG writes, the last
    // points would drift past the tolerance.
    std::string long_walk = "SP1PA0,0PD";
    std::vector<PaperPoint> walk{{0, 0}};
    for (int i = 1; i <= 3000; ++i) {
        // x grows by 1.23 each step and y cycles through seven values, so no step repeats the
        // previous point.
        const float x = static_cast<float>(i) * 1.23f;
        const float y = static_cast<float>(i % 7) * -3.01f;
        long_walk += std::to_string(x) + "," + std::to_string(y) + ",";
        walk.push_back({x, y});
    }
    long_walk += "PU\r";
    std::string many_strokes = "SP3";
    std::vector<std::vector<PaperPoint>> dashes;
    for (int i = 0; i < 500; ++i) {
        const float x = static_cast<float>(i) * 2.37f;
        // Each pass lifts the pen to x,7 and draws to x+1.01,7.5, giving 500 two-point strokes of
        // one pen. Each stroke must start at its own place, not relative to an error carried over
        // from the last.
        many_strokes += "PU" + std::to_string(x) + ",7PD" + std::to_string(x + 1.01f) + ",7.5";
        dashes.push_back({{x, 7}, {x + 1.01f, 7.5f}});
    }
    many_strokes += "PU\r";
    // In the two-pens case, the last stroke starts at 8,8, where the pen was left, not where pen 1
    // last drew. The dot's one point reads back as two equal points. Moves of 0.001 and 0.002
    // round away and are left out.
    const std::vector<Case> cases = {
        {"negative and fractional moves",
         "SP1PA100.5,200PD50,-20.25,-7,3PU\r",
         {1},
         {{{100.5f, 200}, {50, -20.25f}, {-7, 3}}}},
        {"two pens, one of them twice",
         "SP1PA0,0PD10,0PUSP2PA5,5PD5,9PU7,7PD8,8PUSP1PD1,1PU\r",
         {1, 2, 2, 1},
         {{{0, 0}, {10, 0}}, {{5, 5}, {5, 9}}, {{7, 7}, {8, 8}}, {{8, 8}, {1, 1}}}},
        {"a dot", "SP1PA40,40PD40,40PU\r", {1}, {{{40, 40}, {40, 40}}}},
        {"moves below a hundredth", "SP1PA1,1PD1.001,1,1.002,1,9,1PU\r", {1}, {{{1, 1}, {9, 1}}}},
        {"a long walk", long_walk, {1}, {walk}},
        {"many strokes of one pen", many_strokes, std::vector<int>(500, 3), dashes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempRoot root;
        PlotterModel model;
        model.receive(c.bytes);
        write_svg(model.drawing(), root.path() / "out.svg");
        const std::vector<SvgStroke> strokes =
            strokes_in_svg(file_bytes(root.path() / "out.svg"), hpgl_page_height);
        ASSERT_EQ(strokes.size(), c.expected.size());
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            EXPECT_EQ(strokes[s].ink, pen_ink(c.pens[s])) << "stroke " << s;
            ASSERT_EQ(strokes[s].points.size(), c.expected[s].size()) << "stroke " << s;
            for (std::size_t p = 0; p < strokes[s].points.size(); ++p) {
                // 0.006 is a little over half of the hundredth the SVG is written in, so any error
                // that added up would exceed it.
                EXPECT_NEAR(strokes[s].points[p].x, c.expected[s][p].x, 0.006)
                    << "stroke " << s << " point " << p;
                EXPECT_NEAR(strokes[s].points[p].y, c.expected[s][p].y, 0.006)
                    << "stroke " << s << " point " << p;
            }
        }
    }
}

// The SVG grows with the moves the pens drew, by a few bytes a move: 10,000
// short moves take under 12 bytes each (an absolute point took about 17).
TEST(PenDrawing, SvgTakesAFewBytesAMove) {
    // 10,000 alternating one-unit relative moves. The bounds allow between 3 and 12 bytes per
    // move.
    testing::TempRoot root;
    PlotterModel model;
    std::string bytes = "SC0 319 0 199SP1PA10,10PD";
    for (int i = 0; i < 10000; ++i)
        bytes += i % 2 == 0 ? "PR1,1" : "PR-1,0";
    model.receive(bytes + "PU\r");
    write_svg(model.drawing(), root.path() / "out.svg");
    const auto size = std::filesystem::file_size(root.path() / "out.svg");
    EXPECT_LT(size, 12 * 10000u);
    EXPECT_GT(size, 3 * 10000u);
}

TEST(PlotterModel, PenZeroDrawsNothing) {
    PlotterModel model;
    // The pen is down and moving, but pen 0 must leave no stroke.
    model.receive("PA0,0SP0PRPD10,10PU\r");
    EXPECT_TRUE(model.drawing().strokes.empty());
}

TEST(PlotterModel, OddBytesNeverUpsetIt) {
    // The seed is fixed, so every run feeds the same 200 byte strings. Any exception the model
    // throws fails the test, and every drawn point must be finite.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        PlotterModel model({{1, 2, 1}});
        std::string bytes;
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            // Mostly the characters of the two languages, some of anything.
            static const std::string alphabet = "PAPRPUPDSCSPOD0123456789-+.,;/ KJIHF\r\x07\x11\x01\x1b";
            // About one byte in four is arbitrary; the rest come from the two plotters' command
            // characters.
            bytes.push_back(random() % 4 == 0 ? static_cast<char>(random())
                                              : alphabet[random() % alphabet.size()]);
        }
        model.receive(bytes);
        for (const PaperPoint& point : model.drawing().points) {
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        }
    }
}

TEST(VirtualPlotter, KeepsEachOpeningInItsOwnRawFileAndDrawsIt) {
    testing::TempRoot root;
    testing::QueuedInput input;
    NoDisplayEvents events;
    // Each opening writes its bytes to a new numbered raw file under the folder. The bell line is
    // answered with a CR, which `read_byte` returns. Closing also writes the SVG and PNG pictures
    // of the drawing.
    VirtualPlotter plotter(root.path() / "PLOTS", input, events);
    const std::string first = "SC0 319 0 199PA 10 10SP 1PRPD50,50PU\r";
    plotter.open("COM1:2400,S,7,1,RS,CS65535,DS,CD");
    // The command is split across two writes; the raw file must still hold the bytes exactly as
    // sent, in order.
    plotter.write(first.substr(0, 10));
    plotter.write(first.substr(10));
    plotter.write("\x07\r");
    EXPECT_EQ(plotter.read_byte(), '\r');
    plotter.close();
    EXPECT_EQ(plotter.raw_file().filename(), "PLOT0001.RAW");
    EXPECT_EQ(file_bytes(plotter.raw_file()), first + "\x07\r");
    const std::string svg = file_bytes(plotter.svg_file());
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_NE(svg.find(pen_ink(1)), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(plotter.png_file()));

    // A second opening of the same plotter takes the next number and holds only its own bytes.
    plotter.open("COM1:2400,S,7,1,RS,CS65535,DS,CD");
    plotter.write("VS\r");
    plotter.close();
    EXPECT_EQ(plotter.raw_file().filename(), "PLOT0002.RAW");
    EXPECT_EQ(file_bytes(plotter.raw_file()), "VS\r");
}

// A number any of whose three files is already there, as a file or as a link,
// is passed over; links are never followed, so nothing outside the folder is
// created or written.
TEST(VirtualPlotter, TakesTheFirstNumberWhoseFilesAreAllFree) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // A name counts as taken if any of its RAW, SVG or PNG files exists, even as a dangling
        // link. PLOT0002 is used while PLOT0003 exists, so a gap gets filled.
        std::vector<std::string> links;  // names in the folder that are links to a file outside
        std::vector<std::string> files;  // names in the folder that are plain files
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"dangling link as the raw file", {"PLOT0001.RAW"}, {}, "PLOT0002.RAW"},
        {"link as the picture", {"PLOT0001.SVG"}, {}, "PLOT0002.RAW"},
        {"gap after the first",
         {},
         {"PLOT0001.RAW", "PLOT0001.SVG", "PLOT0001.PNG", "PLOT0003.RAW"},
         "PLOT0002.RAW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempRoot root;
        const fs::path folder = root.path() / "PLOTS";
        fs::create_directories(folder);
        // `outside.txt` is never created by the test. If it exists afterwards, something wrote
        // through one of the links.
        const fs::path outside = root.path() / "outside.txt";
        for (const std::string& link : c.links)
            fs::create_symlink(outside, folder / link);
        for (const std::string& file : c.files)
            std::ofstream(folder / file) << "kept";
        testing::QueuedInput input;
        NoDisplayEvents events;
        VirtualPlotter plotter(folder, input, events);
        plotter.open("COM1:2400,S,7,1,RS,CS65535,DS,CD");
        plotter.write("VS\r");
        plotter.close();
        EXPECT_EQ(plotter.raw_file().filename(), c.expected);
        EXPECT_EQ(file_bytes(plotter.raw_file()), "VS\r");
        EXPECT_FALSE(fs::exists(outside));
        for (const std::string& file : c.files)
            EXPECT_EQ(file_bytes(folder / file), "kept");
    }
}

// PLOT9999 is followed by PLOT10000.
TEST(VirtualPlotter, NumbersGoOnPastFourDigits) {
    testing::TempRoot root;
    const std::filesystem::path folder = root.path() / "PLOTS";
    std::filesystem::create_directories(folder);
    // Fills PLOT0001 to PLOT9999 so that the next free name needs five digits.
    for (int number = 1; number <= 9999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "PLOT%04d.RAW", number);
        std::ofstream(folder / name).put('x');
    }
    // The second call passes over PLOT10000, so a call leaves the name it returns taken.
    EXPECT_EQ(next_plot_file(folder).filename(), "PLOT10000.RAW");
    EXPECT_EQ(next_plot_file(folder).filename(), "PLOT10001.RAW");
}

TEST(DigitizerPoints, ParsesPointsAndRejectsOtherLines) {
    // There is one point per line: x and y separated by blanks or a comma, then an optional pen
    // that defaults to 1. Blank lines, lines beginning with #, CR LF endings and surrounding
    // blanks are accepted. A line with too few or too many fields, or with a field that is not a
    // number, throws.
    EXPECT_EQ(parse_digitizer_points("# sight positions\n10 20 0\n\n30,40\r\n 5 6 1 \n"),
              (std::vector<DigitizerPoint>{{10, 20, 0}, {30, 40, 1}, {5, 6, 1}}));
    for (const char* bad : {"10\n", "10 20 1 4\n", "ten 20\n", "1 2 x\n"}) {
        EXPECT_THROW(parse_digitizer_points(bad), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace dova
