// The HP-GL of a sample drawing, as the virtual plotter received it, read by
// an independent HP-GL converter (hp2xx) without errors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/virtual_plotter/virtual_plotter.h"
#include "plotter/plot_job.h"
#include "tests/plotter/graph_records.h"
#include "tests/support/hpgl_converter.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::ConverterReport;
using testing::hp2xx_convert;

TEST(HpglAcceptance, SampleDrawingIsReadWithoutErrors) {
    if (!testing::hp2xx_installed()) GTEST_SKIP() << "hp2xx is not installed";
    testing::TestMachine test;
    test.state.plotter_type = 1;
    test.state.main_option = 2;
    // The text's font is already loaded, so no font file is needed.
    test.state.loaded_font.number = 2;
    test.state.loaded_font.glyphs[0] = "BR8";
    test.state.loaded_font.glyphs['A' - 32] = "U8E2F2D8BH3L4";
    test.root.put_file(
        'A', "SAMPLE.GRF",
        testing::graph_file({testing::graph_record("D", 20, 30, 1, 4, 0, 60, 40,
                                                   {"", "BD10R20F10U20M-30,10", "BM+5,+5R40D30L40U30"}),
                             testing::graph_record("E", 150, 40, 2, 4, 0, 40, 30, {}),
                             testing::graph_record("D", 200, 100, 3, 8, 0, 20, 20, {"", "R10D10L10U10"}),
                             testing::graph_record("W", 40, 150, 1, 4, 2, 30, 14, {"A A"})}));
    VirtualPlotter plotter(test.root.path() / "PLOTS", test.input, test.events);
    Machine machine{test.state, test.display, test.input, test.files, test.printer, plotter};
    test.input.type("H\rSAMPLE\r\r\r");  // one pen change (colour 3)
    plot_job(machine);
    ASSERT_FALSE(plotter.raw_file().empty());

    const ConverterReport report = hp2xx_convert(plotter.raw_file(), test.root.path() / "sample.svg");
    EXPECT_EQ(report.exit_status, 0) << report.text;
    EXPECT_EQ(report.ignored, 0) << report.text;
    EXPECT_EQ(report.unexpected, 0) << report.text;
    EXPECT_GT(report.read, 20) << report.text;

    // The same check sees an instruction the converter does not know.
    const std::filesystem::path odd = test.root.path() / "odd.hpgl";
    std::ofstream(odd, std::ios::binary) << "SC0 319 0 199PA 1 1QQ5;PD1,1PU\r";
    EXPECT_GT(hp2xx_convert(odd, test.root.path() / "odd.svg").ignored, 0);
}

}  // namespace
}  // namespace dova
