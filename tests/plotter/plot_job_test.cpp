// Whole plot jobs: keys typed at the prompts, graph files on drive A, and the
// bytes the virtual plotter received, compared exactly with its raw file.
#include "plotter/plot_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/virtual_plotter/virtual_plotter.h"
#include "tests/plotter/graph_records.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::drawing_record;
using testing::graph_file;
using testing::graph_record;
using testing::TestMachine;

constexpr char esc = 27;

std::string text_row(const Adapter& adapter, int row) {
    const auto& chars = adapter.colour.text.chars;
    std::string text(chars.begin() + text_cell(row, 1), chars.begin() + text_cell(row, 1) + 80);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Remembers row 10 whenever a key is taken while a pen-change prompt shows there.
class PromptWatchingInput : public testing::QueuedInput {
public:
    explicit PromptWatchingInput(const Adapter& adapter) : adapter_(adapter) {}
    std::optional<Key> read_key() override {
        const std::string row = text_row(adapter_, 10);
        if (!row.empty() && (prompts.empty() || prompts.back() != row)) prompts.push_back(row);
        return QueuedInput::read_key();
    }
    std::vector<std::string> prompts;

private:
    const Adapter& adapter_;
};

// A machine whose first serial port is the virtual plotter.
struct PlotBench {
    explicit PlotBench(int plotter_type) {
        test.state.plotter_type = plotter_type;
        test.state.main_option = 2;
    }
    TestMachine test;
    PromptWatchingInput input{test.adapter};
    VirtualPlotter plotter{test.root.path() / "PLOTS", input, test.events};
    Machine machine{test.state, test.display, input, test.files, test.printer, plotter};

    void put(const std::string& name, const std::string& bytes) {
        test.root.put_file('A', name + ".GRF", bytes);
    }
    std::string raw() const {
        std::ifstream in(plotter.raw_file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string run(std::string_view keys) {
        input.type(keys);
        plot_job(machine);
        EXPECT_TRUE(input.keys.empty()) << "keys left over";
        EXPECT_FALSE(plotter.is_open());
        EXPECT_FALSE(test.files.is_open(2));
        return raw();
    }
};

TEST(PlotJob, HpglExampleJob) {
    PlotBench bench(1);
    bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
    EXPECT_EQ(bench.run("H\rPIC\r\r"),
              "\x1b.I255;7;13:\rVS\r\x07\rSC0 319 0 199PA 100 149SP 1PRPD5,0PU\r\x07\rSPPA0,0\rSP\r");
}

TEST(PlotJob, Type2ExampleJob) {
    PlotBench bench(2);
    bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
    EXPECT_EQ(bench.run("H\rPIC\r"),
              "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
              "0\r 1000/ 1392KF 1H40/0IJH\r\x11"
              "0\rF0H3380/2800K\r");
}

TEST(PlotJob, TranslationExamplesReachThePlotterWhole) {
    struct Case {
        int type;
        int colour;
        const char* keys;
        const char* line;
    };
    for (const Case& c :
         {Case{1, 1, "H\rPIC\r\r", "\x07\rSC0 319 0 199PA 100 149SP 1PRPU10,-5PD20,0,0,-10PU\r\x07\r"},
          Case{2, 2, "H\rPIC\r",
               "\x11"
               "0\r 1000/ 1392KF 2H80/-40HJ160/0IJ0/-80JH\r\x11"
               "0\r"}}) {
        PlotBench bench(c.type);
        bench.put("PIC", graph_file({drawing_record(100, 50, c.colour, "BM+10,+5R20D10")}));
        EXPECT_NE(bench.run(c.keys).find(c.line), std::string::npos) << "type " << c.type;
    }
}

TEST(PlotJob, PlotterTypeThreeSendsNoInitialisation) {
    PlotBench bench(3);
    bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
    const std::string raw = bench.run("H\rPIC\r\r");
    EXPECT_EQ(raw.substr(0, 4), "VS\r\x07");
}

TEST(PlotJob, PlotterTypeZeroDoesNothing) {
    PlotBench bench(0);
    plot_job(bench.machine);  // no key is read: the queue is empty and would end the run
    EXPECT_TRUE(bench.plotter.raw_file().empty());
}

TEST(PlotJob, OrientationAsksAgainForAnythingButHOrV) {
    PlotBench bench(2);
    bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
    bench.run("X\r\rH\rPIC\r");
    EXPECT_EQ(bench.test.events.beeps, 2);
}

TEST(PlotJob, VelocityEntries) {
    struct Case {
        const char* keys;  // at the velocity prompt
        const char* line;  // the velocity line sent
        int beeps;
    };
    for (const Case& c : {Case{"20.5\r", "VS20.5\r", 0}, Case{"x\r", "VSX\r", 0},
                          Case{"-1\r39\r99999999\r38\r", "VS38\r", 3}, Case{"\r", "VS\r", 0}}) {
        PlotBench bench(1);
        bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
        const std::string raw = bench.run(std::string("H\rPIC\r") + c.keys);
        EXPECT_EQ(raw.substr(13, raw.find('\r', 13) - 12), c.line) << c.keys;
        EXPECT_EQ(bench.test.events.beeps, c.beeps) << c.keys;
    }
}

TEST(PlotJob, EscAtAPromptEndsTheJob) {
    struct Case {
        const char* keys;
        bool link_opened;
    };
    for (const Case& c : {Case{"\x1b", false}, Case{"H\r\x1b", false}, Case{"V\rPIC\r\x1b", true},
                          Case{"H\rPIC\r\x1b", true}}) {
        PlotBench bench(1);
        bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
        const std::string raw = bench.run(c.keys);
        EXPECT_EQ(!bench.plotter.raw_file().empty(), c.link_opened) << c.keys;
        if (c.link_opened) {
            EXPECT_EQ(raw, "\x1b.I255;7;13:\r") << c.keys;
        }
    }
}

TEST(PlotJob, HolderTwoRulesOfPlotterTypeOne) {
    PlotBench bench(1);
    bench.put("PIC", graph_file({drawing_record(0, 0, 1, "R"), drawing_record(0, 0, 2, "R"),
                                 drawing_record(0, 0, 3, "R"), drawing_record(0, 0, 3, "R"),
                                 drawing_record(0, 0, 2, "R"), drawing_record(0, 0, 0, "R")}));
    // Colour 1 and the first colour 2 need no pen; 3, 2 again and 0 are asked for.
    const std::string raw = bench.run("H\rPIC\r\rok\r\r\r");
    EXPECT_EQ(bench.input.prompts,
              (std::vector<std::string>{"Put pen 3 in pen holder 2 and press Enter key when ready",
                                        "Put pen 2 in pen holder 2 and press Enter key when ready",
                                        "Put pen 0 in pen holder 2 and press Enter key when ready"}));
    EXPECT_EQ(bench.test.events.beeps, 3);
    EXPECT_EQ(text_row(bench.test.adapter, 10), "");    // the prompt is cleared again
    EXPECT_EQ(text_row(bench.test.adapter, 11), "ok");  // what was typed stays
    // Each prompt is preceded by a handshake and "SP;" and followed by the object.
    const std::string pen3 = "\x07\rSP;\r\x07\rPA 0 199SP 2PRPD1,0PU\r";
    EXPECT_NE(raw.find(pen3), std::string::npos);
    EXPECT_NE(raw.find("\x07\rSP;\r\x07\rPA 0 199SP 0PR"), std::string::npos);
    EXPECT_EQ(std::count(raw.begin(), raw.end(), ';'), 2 + 3);    // the two of the setup and three "SP;"
    EXPECT_NE(raw.find("PA 0 199PRPD1,0PU"), std::string::npos);  // the second colour 3: no pen selection
}

TEST(PlotJob, HolderTwoOfPlotterTypeThreeOutlivesTheJob) {
    PlotBench bench(3);
    bench.put("PIC", graph_file({drawing_record(0, 0, 2, "R")}));
    bench.run("H\rPIC\r\r\r");  // holder 2 starts empty: pen 2 is asked for
    EXPECT_EQ(bench.input.prompts.size(), 1u);
    bench.input.prompts.clear();
    bench.run("H\rPIC\r\r");  // the next job knows holder 2 holds pen 2
    EXPECT_TRUE(bench.input.prompts.empty());
    EXPECT_EQ(bench.test.state.holder2_colour, 2);
}

TEST(PlotJob, VerticalJobWithTwoFiles) {
    PlotBench bench(1);
    bench.put("LEFT", graph_file({drawing_record(100, 50, 3, "R5")}));
    bench.put("RIGHT", graph_file({drawing_record(100, 50, 2, "R5")}));
    const std::string raw = bench.run("V\rLEFT\rRIGHT\r\r\r");
    // Pen 3 is asked for in the first file; the second starts with pen 2 in holder 2 again.
    EXPECT_EQ(bench.input.prompts.size(), 1u);
    EXPECT_EQ(raw,
              "\x1b.I255;7;13:\rVS\r\x07\rSP;\r\x07\rSC0 399 0 319PA 50 100SP 2PRPD0,5PU\r"
              "\x07\rPA 249 100SP 2PRPD0,5PU\r\x07\rSPPA0,0\rSP\r");
}

TEST(PlotJob, VerticalSinglePictureIsCentred) {
    PlotBench bench(2);
    bench.put("PIC", graph_file({drawing_record(100, 50, 1, "R5")}));
    EXPECT_EQ(bench.run("V\rPIC\r\r"),
              "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
              "0\r 1197/ 650KF 1H0/30IJH\r\x11"
              "0\rF0H3380/2800K\r");
}

TEST(PlotJob, MissingSecondFileEndsWithoutTheEndSequence) {
    PlotBench bench(2);
    bench.put("LEFT", graph_file({drawing_record(100, 50, 1, "R5")}));
    const std::string raw = bench.run("V\rLEFT\rNONE\r");
    EXPECT_EQ(raw,
              "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
              "0\r 600/ 650KF 1H0/30IJH\r");
    EXPECT_EQ(text_row(bench.test.adapter, 2), "graph file not found");
    EXPECT_EQ(bench.test.events.beeps, 1);
}

// A second name the file system refuses is asked for again at once, with a
// beep and "Bad file name", before anything is plotted.
TEST(PlotJob, BadSecondFileNameIsAskedForAgain) {
    PlotBench bench(2);
    bench.put("LEFT", graph_file({drawing_record(100, 50, 1, "R5")}));
    bench.put("RIGHT", graph_file({drawing_record(100, 50, 1, "R5")}));
    const std::string raw = bench.run("V\rLEFT\rA B\rRIGHT\r");
    EXPECT_EQ(raw,
              "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
              "0\r 600/ 650KF 1H0/30IJH\r\x11"
              "0\r 1794/ 650K0/30IJH\r\x11"
              "0\rF0H3380/2800K\r");
    EXPECT_EQ(bench.test.events.beeps, 1);
    EXPECT_EQ(text_row(bench.test.adapter, 6), "Enter second input graph file name (optional): RIGHT");
}

TEST(PlotJob, IncorrectRecordStopsTheJob) {
    struct Case {
        const char* name;
        std::string file;
        const char* pen_keys;  // typed at a pen-change prompt
        int handshakes;
        int message_row;  // where the last entry or pen-change prompt left the cursor
        int beeps;
    };
    const std::string cut = "\"D\",0,100,50\x1a";
    const std::vector<Case> cases = {
        {"CutAfterFirstObject", drawing_record(100, 50, 1, "R5") + cut, "", 1, 4, 1},
        {"EmptyFile", "\x1a", "", 0, 4, 1},
        {"CutAfterPenChange", drawing_record(100, 50, 3, "R5") + cut, "\r", 2, 11, 2},
        {"TextInFontNine", drawing_record(100, 50, 1, "R5") + graph_record("W", 9, 9, 1, 4, 9, 20, 8, {"HI"}),
         "", 1, 4, 1},
        {"ScaleZero", drawing_record(100, 50, 1, "R5", 0), "", 0, 4, 1},
    };
    for (const Case& c : cases) {
        PlotBench bench(1);
        bench.put("PIC", c.file);
        // Only Esc ends the wait after the message.
        const std::string raw = bench.run(std::string("H\rPIC\r\r") + c.pen_keys + "abc\r\x1b");
        EXPECT_EQ(std::count(raw.begin(), raw.end(), '\x07'), c.handshakes) << c.name;
        EXPECT_EQ(raw.find("SPPA0,0"), std::string::npos) << c.name;
        EXPECT_EQ(text_row(bench.test.adapter, c.message_row), "Your input graph file has incorrect record")
            << c.name;
        EXPECT_EQ(bench.test.events.beeps, c.beeps) << c.name;
    }
}

// A port that waits for ever until the user breaks off.
class SilentPlotter : public testing::RecordingSerial {
public:
    char read_byte() override { throw SerialBreak{}; }
};

TEST(PlotJob, CtrlBreakWhileTheLinkWaitsEndsTheJob) {
    TestMachine test;
    test.state.plotter_type = 1;
    test.state.main_option = 2;
    test.root.put_file('A', "PIC.GRF", graph_file({drawing_record(100, 50, 1, "R5")}));
    SilentPlotter serial;
    Machine machine{test.state, test.display, test.input, test.files, test.printer, serial};
    test.input.type("H\rPIC\r\r");
    plot_job(machine);
    EXPECT_EQ(serial.sent, "\x1b.I255;7;13:\rVS\r\x07\r");
    EXPECT_FALSE(serial.is_open());
    EXPECT_FALSE(test.files.is_open(2));
}

// A type-2 plotter whose replies arrive damaged (framing errors).
class GarbledType2Plotter : public testing::RecordingSerial {
public:
    char read_byte() override { throw Failure(code::device_io_error); }
};

TEST(PlotJob, Type2HandshakeErrorsLetTheJobGoOn) {
    TestMachine test;
    test.state.plotter_type = 2;
    test.state.main_option = 2;
    test.root.put_file('A', "PIC.GRF", graph_file({drawing_record(100, 50, 1, "R5")}));
    GarbledType2Plotter serial;
    Machine machine{test.state, test.display, test.input, test.files, test.printer, serial};
    test.input.type("H\rPIC\r");
    plot_job(machine);
    // Each handshake ends at its first failure, with a beep, and the buffer is sent.
    EXPECT_EQ(serial.sent,
              "\x01P&17,48,0,0,13,0,0,1,26\r\x11"
              "0\r 1000/ 1392KF 1H40/0IJH\r\x11"
              "0\rF0H3380/2800K\r");
    EXPECT_EQ(test.events.beeps, 2);
}

}  // namespace
}  // namespace dova
