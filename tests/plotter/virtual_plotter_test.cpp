// The virtual plotter: its answers, its raw files, what its pens draw, and
// that odd bytes never upset it.
#include "platform/virtual_plotter/virtual_plotter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/virtual_plotter/digitizer_points.h"
#include "platform/virtual_plotter/plotter_model.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

std::string replies_of(PlotterModel& model) {
    std::string text(model.replies().begin(), model.replies().end());
    model.replies().clear();
    return text;
}

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    const std::vector<DigitizerPoint> points = {{0, 0, 0}, {319, 199, 1}, {100, 37, 1}};
    PlotterModel hpgl(points);
    PlotterModel type2(points);
    type2.receive("\x01P&17,48,0,0,13,0,0,1,26\r?\r");
    for (const DigitizerPoint& point : points) {
        hpgl.receive("DP;\rOD;\r");
        const std::string reply = replies_of(hpgl);
        ASSERT_EQ(reply.substr(reply.size() - 2), "\r\n");
        const long x = std::stol(reply);
        const long y = std::stol(reply.substr(reply.find(',') + 1));
        EXPECT_EQ(x / 32, point.x);
        EXPECT_EQ(199 - y / 38, point.y);
        EXPECT_EQ(reply.substr(reply.rfind(',') + 1, 1), std::to_string(point.pen));

        type2.receive("0\r");
        const std::string item = replies_of(type2);
        ASSERT_EQ(item.size(), 12u);
        EXPECT_EQ((std::stol(item.substr(0, 6)) - 300) / 7, point.x);
        EXPECT_EQ(199 - (std::stol(item.substr(6, 5)) - 200) / 8, point.y);
    }
    hpgl.receive("OD;\r");  // the readings ran out: the request stays unanswered
    EXPECT_EQ(replies_of(hpgl), "");
    type2.receive("0\r");
    EXPECT_EQ(replies_of(type2), "");
}

TEST(PlotterModel, HpglPensDrawInUserUnits) {
    PlotterModel model;
    model.receive(
        "\x1b.I255;7;13:\rVS\r\x07\rSC0 319 0 199PA 100 149SP 1PRPD5,0,0,-10PU\r\x07\rSPPA0,0\rSP\r");
    const PenDrawing drawing = model.drawing();
    ASSERT_EQ(drawing.strokes.size(), 1u);
    const PenStroke& stroke = drawing.strokes[0];
    EXPECT_EQ(stroke.pen, 1);
    ASSERT_EQ(stroke.points.size(), 3u);
    const double ux = hpgl_page_width / 319;
    const double uy = hpgl_page_height / 199;
    EXPECT_DOUBLE_EQ(stroke.points[0].x, 100 * ux);
    EXPECT_DOUBLE_EQ(stroke.points[0].y, 149 * uy);
    EXPECT_DOUBLE_EQ(stroke.points[1].x, 105 * ux);
    EXPECT_DOUBLE_EQ(stroke.points[2].y, 139 * uy);
}

TEST(PlotterModel, HpglObjectScalingEnlargesRelativeMoves) {
    PlotterModel model;
    model.receive("SC0 319 0 199PA 0 0SP 2SC0 160 0 100PRPD10,0PU\r");
    const PenDrawing drawing = model.drawing();
    ASSERT_EQ(drawing.strokes.size(), 1u);
    EXPECT_EQ(drawing.strokes[0].pen, 2);
    EXPECT_DOUBLE_EQ(drawing.strokes[0].points[1].x, 10 * hpgl_page_width / 160);
}

TEST(PlotterModel, Type2LettersMoveThePens) {
    PlotterModel model;
    model.receive(
        "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
        "0\r 1000/ 1392KF 2H80/-40HJ160/0IJ0/-80JH\r");
    const PenDrawing drawing = model.drawing();
    EXPECT_EQ(drawing.page_width, type2_page_width);
    ASSERT_EQ(drawing.strokes.size(), 1u);
    EXPECT_EQ(drawing.strokes[0].pen, 2);
    ASSERT_EQ(drawing.strokes[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(drawing.strokes[0].points[0].x, 1080);
    EXPECT_DOUBLE_EQ(drawing.strokes[0].points[0].y, 1352);
    EXPECT_DOUBLE_EQ(drawing.strokes[0].points[2].x, 1240);
    EXPECT_DOUBLE_EQ(drawing.strokes[0].points[2].y, 1272);
}

TEST(PlotterModel, PenZeroDrawsNothing) {
    PlotterModel model;
    model.receive("PA0,0SP0PRPD10,10PU\r");
    EXPECT_TRUE(model.drawing().strokes.empty());
}

TEST(PlotterModel, OddBytesNeverUpsetIt) {
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        PlotterModel model({{1, 2, 1}});
        std::string bytes;
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            // Mostly the characters of the two languages, some of anything.
            static const std::string alphabet = "PAPRPUPDSCSPOD0123456789-+.,;/ KJIHF\r\x07\x11\x01\x1b";
            bytes.push_back(random() % 4 == 0 ? static_cast<char>(random())
                                              : alphabet[random() % alphabet.size()]);
        }
        model.receive(bytes);
        const PenDrawing drawing = model.drawing();
        for (const PenStroke& stroke : drawing.strokes) {
            for (const PaperPoint& point : stroke.points) {
                EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
            }
        }
    }
}

TEST(VirtualPlotter, KeepsEachOpeningInItsOwnRawFileAndDrawsIt) {
    testing::TempRoot root;
    testing::QueuedInput input;
    NoDisplayEvents events;
    VirtualPlotter plotter(root.path() / "PLOTS", input, events);
    const std::string first = "SC0 319 0 199PA 10 10SP 1PRPD50,50PU\r";
    plotter.open("COM1:2400,S,7,1,RS,CS65535,DS,CD");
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
    for (int number = 1; number <= 9999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "PLOT%04d.RAW", number);
        std::ofstream(folder / name).put('x');
    }
    EXPECT_EQ(next_plot_file(folder).filename(), "PLOT10000.RAW");
    EXPECT_EQ(next_plot_file(folder).filename(), "PLOT10001.RAW");
}

TEST(DigitizerPoints, ParsesPointsAndRejectsOtherLines) {
    EXPECT_EQ(parse_digitizer_points("# sight positions\n10 20 0\n\n30,40\r\n 5 6 1 \n"),
              (std::vector<DigitizerPoint>{{10, 20, 0}, {30, 40, 1}, {5, 6, 1}}));
    for (const char* bad : {"10\n", "10 20 1 4\n", "ten 20\n", "1 2 x\n"}) {
        EXPECT_THROW(parse_digitizer_points(bad), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace dova
