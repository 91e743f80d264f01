// The readings file of the built-in plotter's digitizing sight: points in
// screen coordinates or replies in the plotter's own units, and a sight that
// keeps the link waiting once the readings are used up.
#include "platform/virtual_plotter/digitizer_points.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/virtual_plotter/plotter_model.h"
#include "platform/virtual_plotter/virtual_plotter.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

std::string replies_of(PlotterModel& model) {
    std::string text(model.replies().begin(), model.replies().end());
    model.replies().clear();
    return text;
}

TEST(DigitizerPoints, ReplyLinesKeepTheirTextExactly) {
    EXPECT_EQ(
        parse_digitizer_points("10 20 0\r\nreply:10240,0,1\r\n  reply:   303  204\nreply:\nreply:a,b\n"),
        (std::vector<DigitizerPoint>{{10, 20, 0},
                                     raw_reading("10240,0,1"),
                                     raw_reading("   303  204"),
                                     raw_reading(""),
                                     raw_reading("a,b")}));
    for (const char* bad : {"reply 1,2,3\n", "Reply:1,2,3\n", "replies:1\n"}) {
        EXPECT_THROW(parse_digitizer_points(bad), std::runtime_error) << bad;
    }
}

// A reply line answers whichever request meets it, with that language's line end.
TEST(DigitizerPoints, ReplyLinesAreSentAsWritten) {
    const std::vector<DigitizerPoint> readings = {raw_reading("-5.5,X,0"), {100, 50, 1}};
    PlotterModel hpgl(readings);
    hpgl.receive("DP;\rOD;\rOD;\r");
    EXPECT_EQ(replies_of(hpgl), "-5.5,X,0\r\n3216,5681,1\r\n");

    PlotterModel type2(readings);
    type2.receive("\x01P&17,48,0,0,13,0,0,1,26\r?\r0\r0\r");
    EXPECT_EQ(replies_of(type2), "-5.5,X,0\r  1003 1396\r");
}

// Without readings left the plotter answers nothing and the link waits until
// the user breaks off.
TEST(DigitizerPoints, UsedUpReadingsKeepTheLinkWaiting) {
    struct BreakingInput : testing::QueuedInput {
        bool break_requested() override { return true; }
    } input;
    testing::TempRoot root;
    NoDisplayEvents events;
    VirtualPlotter plotter(root.path() / "PLOTS", input, events, {{10, 20, 0}});
    plotter.open("COM1:2400,S,7,1,RS,CS65535,DS,CD");
    plotter.write("OD;\r");
    std::string reply;
    for (char c = plotter.read_byte(); c != '\n'; c = plotter.read_byte())
        reply.push_back(c);
    EXPECT_EQ(reply, "336,6821,0\r");
    plotter.write("OD;\r");
    EXPECT_THROW(plotter.read_byte(), SerialBreak);
    plotter.close();
}

}  // namespace
}  // namespace dova
