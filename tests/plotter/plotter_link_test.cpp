// The plotter link over a recording serial port: initialisation per plotter
// type, reply items, and the two block handshakes.
#include "plotter/plotter_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::RecordingSerial;

// Appends bytes to the back of the recording port's reply queue. Reads take bytes from that queue,
// so whatever is left in `replies` afterwards shows how far the link read.
void queue(RecordingSerial& serial, std::string_view bytes) {
    serial.replies.insert(serial.replies.end(), bytes.begin(), bytes.end());
}

// The initialisation string depends on the plotter type, and type 3 sends nothing at all. The
// settings text is the same for every type.
TEST(PlotterLinkOpen, SendsTheInitialisationOfThePlotterType) {
    struct Case {
        int type;
        std::string sent;
    };
    for (const Case& c :
         {Case{1, "\x1b.I255;7;13:\r"}, Case{2, "\x01P&17,48,0,0,13,0,0,1,26\r"}, Case{3, ""}}) {
        RecordingSerial serial;
        PlotterLink link(serial, c.type);
        // These fields are set to nonzero values first, so that the checks after `open` show that
        // `open` resets both to 0.
        link.selected_colour = 3;
        link.scaling_x = 160;
        link.open();
        EXPECT_EQ(serial.settings, "COM1:2400,S,7,1,RS,CS65535,DS,CD");
        EXPECT_EQ(serial.sent, c.sent) << "type " << c.type;
        EXPECT_EQ(link.selected_colour, 0);
        EXPECT_EQ(link.scaling_x, 0);
        // `close` has to close the port underneath, not only the link.
        link.close();
        EXPECT_FALSE(serial.is_open());
    }
}

// The line is well past the 255-character limit for a reply item, but `send_line` neither splits
// it nor adds separators: one write, ended by a single CR.
TEST(PlotterLink, LongLineGoesAsOneLineWithOneCarriageReturn) {
    RecordingSerial serial;
    PlotterLink link(serial, 3);
    link.open();
    const std::string line(700, 'R');
    link.send_line(line);
    EXPECT_EQ(serial.sent, line + "\r");
}

// Each case queues raw reply bytes, reads `count` items, and checks both the items and the exact
// bytes left unread. A comma or CR ends an item and stays consumed. An LF after the CR stays
// queued until the next read skips it. After 255 characters the item ends and the remaining bytes
// wait.
TEST(PlotterLinkReadItem, FollowsTheReplyItemRules) {
    struct Case {
        const char* name;
        std::string bytes;
        int count;
        std::vector<std::string> items;
        std::string left;  // bytes still unread afterwards
    };
    const std::vector<Case> cases = {
        {"OnlyCarriageReturnIsEmpty", "\r", 1, {""}, ""},
        {"LeadingBlanksSkipped", "   AB C\r", 1, {"AB C"}, ""},
        {"CommaLeavesRestUnread", "12,34\r", 1, {"12"}, "34\r"},
        {"ThreeDigitizerItems", "1000,2000,1\r\n", 3, {"1000", "2000", "1"}, "\n"},
        {"LineFeedInsideDropped", "A\nB\r", 1, {"AB"}, ""},
        {"LineFeedAfterCarriageReturnSkippedNextTime", "X\r\nY\r", 2, {"X", "Y"}, ""},
        {"ItemEndsAfter255Characters", std::string(256, 'Z') + "\r", 1, {std::string(255, 'Z')}, "Z\r"},
    };
    for (const Case& c : cases) {
        RecordingSerial serial;
        PlotterLink link(serial, 1);
        queue(serial, c.bytes);
        EXPECT_EQ(link.read_items(c.count), c.items) << c.name;
        EXPECT_EQ(std::string(serial.replies.begin(), serial.replies.end()), c.left) << c.name;
    }
}

// The link sends the bell and a CR, then reads exactly one reply item and throws its text away.
TEST(PlotterLinkHandshake, HpglSendsBellAndIgnoresTheReply) {
    RecordingSerial serial;
    PlotterLink link(serial, 1);
    queue(serial, "anything,next\r");
    link.hpgl_handshake();
    EXPECT_EQ(serial.sent, "\x07\r");
    // The part after the comma begins the next reply.
    EXPECT_EQ(link.read_item(), "next");
}

// The link sends an enquiry, reads one item, and repeats until that item is exactly SOH. For
// example, with "\r\r\x01\r" two empty items come first, so three enquiries go out. A comma ends
// the item, so "\x01,rest" counts as SOH after the first enquiry.
TEST(PlotterLinkHandshake, Type2RepeatsUntilTheReplyIsSoh) {
    struct Case {
        const char* name;
        std::string replies;
        int enquiries;
    };
    const std::vector<Case> cases = {
        {"SohAtOnce", "\x01\r", 1},
        {"SohWithMoreIsNotReady", "\x01X\r\x01\r", 2},
        {"BlanksBeforeSohAreSkipped", "  \x01\r", 1},
        {"EmptyRepliesRepeat", "\r\r\x01\r", 3},
        {"CommaEndsTheItem", "\x01,rest\r", 1},
    };
    for (const Case& c : cases) {
        RecordingSerial serial;
        PlotterLink link(serial, 2);
        queue(serial, c.replies);
        link.type2_handshake();
        std::string expected;
        // One enquiry is expected per reply item the link had to read.
        for (int i = 0; i < c.enquiries; ++i)
            expected +=
                "\x11"
                "0\r";
        EXPECT_EQ(serial.sent, expected) << c.name;
    }
}

// A port whose reads fail, as a line with a framing error does.
class FailingReadSerial : public RecordingSerial {
public:
    // Every read throws, so the handshake fails on its first read, after the first enquiry has
    // already been written.
    char read_byte() override { throw Failure(code::device_io_error); }
};

// `type2_handshake` catches the failure itself. It passes the failure to the handler given to the
// constructor, tagged with the place it happened, and then returns normally.
TEST(PlotterLinkHandshake, Type2FailureEndsTheHandshakeThroughTheHandler) {
    FailingReadSerial serial;
    std::vector<Failure> seen;
    PlotterLink link(serial, 2, [&](const Failure& failure) { seen.push_back(failure); });
    link.type2_handshake();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code(), code::device_io_error);
    EXPECT_EQ(seen[0].place(), Place::type2_handshake);
    EXPECT_EQ(serial.sent,
              "\x11"
              "0\r");
}

// The handler fails the test if it is ever called, so the exception must reach the caller
// untouched.
TEST(PlotterLinkHandshake, HpglFailureIsNotCaught) {
    FailingReadSerial serial;
    PlotterLink link(serial, 1,
                     [](const Failure&) { FAIL() << "only the type-2 handshake hands failures over"; });
    EXPECT_THROW(link.hpgl_handshake(), Failure);
}

}  // namespace
}  // namespace dova
