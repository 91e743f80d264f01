// The termios serial port against a pseudo-terminal pair with a small
// plotter on the other end, the settings text, and the serial-port factory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/failure.h"
#include "platform/serial/link_settings.h"
#include "platform/serial/serial_factory.h"
#include "platform/serial/termios_serial_port.h"
#include "platform/virtual_plotter/virtual_plotter.h"
#include "plotter/plotter_link.h"
#include "tests/support/failure_code.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::PseudoTerminal;

// `break_requested` reports an atomic flag that another thread may set. Once the flag is set, a
// port blocked on this input throws `SerialBreak`, which the Ctrl-Break test relies on.
class BreakableInput : public testing::QueuedInput {
public:
    std::atomic<bool> broken{false};
    bool break_requested() override { return broken; }
};

// A plotter on the far end: answers each HP-GL enquiry with CR and each type-2
// enquiry first with a wrong reply, then with SOH.
class Responder {
public:
    // Everything received is appended to log, which is the caller's to read once the responder is gone.
    Responder(const PseudoTerminal& terminal, std::string& log)
        : terminal_(terminal), log_(log), thread_([this] { run(); }) {}
    // Each `receive` returns, empty if nothing arrived, so the loop rechecks `stop_` and the join
    // ends.
    ~Responder() {
        stop_ = true;
        thread_.join();
    }

private:
    // Bytes arrive one at a time and build up `line` until a CR comes. The finished line, without
    // its CR, is compared with the two enquiries. The log keeps every byte, CRs included.
    void run() {
        std::string line;
        while (!stop_) {
            const std::string bytes = terminal_.receive(1, 20);
            // Nothing arrived during the wait; loop round to check `stop_` again.
            if (bytes.empty()) continue;
            log_ += bytes;
            if (bytes[0] != '\r') {
                line += bytes;
                continue;
            }
            // The CR answer is what lets the link's HP-GL handshake read its single item and
            // return.
            if (line == "\x07") terminal_.send("\r");
            if (line ==
                "\x11"
                "0")
                terminal_.send(type2_answers_++ == 0 ? "\x02\r" : "\x01\r\n");
            line.clear();
        }
    }
    const PseudoTerminal& terminal_;
    std::string& log_;
    std::atomic<bool> stop_{false};
    // Only the responder thread touches this counter.
    int type2_answers_ = 0;
    // Declared last because members start in declaration order: `run` uses every other member, so
    // the thread must start only after they are all initialised.
    std::thread thread_;
};

constexpr std::string_view settings = "COM1:2400,S,7,1,RS,CS65535,DS,CD";

// One port carries two links in turn. The log must show the HP-GL initialisation, the bell, the
// line and two type-2 enquiries, in that order, with nothing else between them.
TEST(TermiosSerialPort, RunsTheLinkOverAPseudoTerminal) {
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.device().empty());
    BreakableInput input;
    TermiosSerialPort port(terminal.device(), input);
    std::string received;
    {
        Responder responder(terminal, received);
        PlotterLink link(port, 1);
        link.open();
        link.hpgl_handshake();
        link.send_line("PA 100 149");
        // The second link is never opened, so no type-2 initialisation goes out. It uses the port
        // the first link already opened.
        PlotterLink type2(port, 2);
        type2.type2_handshake();  // a wrong reply first, then SOH
        link.close();
        // This pause gives the responder time to log the last bytes before its destructor stops
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(received,
              "\x1b.I255;7;13:\r\x07\rPA 100 149\r\x11"
              "0\r\x11"
              "0\r");
    EXPECT_FALSE(port.is_open());
}

// The port runs seven data bits with space parity. Outgoing bytes have their top bit cleared: 0xC1
// becomes 0x41, the expected 'A'. Incoming bytes have it masked: 0xC2 becomes 'B'.
TEST(TermiosSerialPort, SevenBitsOnTheWire) {
    PseudoTerminal terminal;
    BreakableInput input;
    TermiosSerialPort port(terminal.device(), input);
    port.open(settings);
    // The byte changes checked below belong only to a port that handles the parity bit itself, so
    // the test is skipped when the device does it.
    if (port.parity_in_hardware()) GTEST_SKIP() << "the device takes 7 bits with space parity itself";
    port.write("\xC1Z");  // the eighth bit goes as the space parity bit: 0
    EXPECT_EQ(terminal.receive(2), "AZ");
    terminal.send("\xC2");  // the parity bit of a received character is ignored
    EXPECT_EQ(port.read_byte(), 'B');
}

// `read_byte` blocks because nothing is queued. It must give up with `SerialBreak` once the other
// thread sets the flag after 100 ms.
TEST(TermiosSerialPort, CtrlBreakEndsTheWaitForAReply) {
    PseudoTerminal terminal;
    BreakableInput input;
    TermiosSerialPort port(terminal.device(), input);
    port.open(settings);
    std::thread breaker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        input.broken = true;
    });
    EXPECT_THROW(port.read_byte(), SerialBreak);
    // The thread is joined before `input` goes out of scope, because the thread writes to `input`.
    breaker.join();
}

// The far end hangs up while the port waits for a reply or sends: the device
// is no longer there. The break after two seconds only keeps a port that
// waits on regardless from holding up the test.
TEST(TermiosSerialPort, AHangUpIsADeviceNoLongerThere) {
    // The same hang-up is checked for a blocked read and for a long run of writes, the run being
    // meant to still be going when the hang-up comes. `code` stays 0 if nothing was thrown and
    // becomes -1 for a break; either one fails the final check.
    for (const bool reading : {true, false}) {
        SCOPED_TRACE(reading ? "waiting for a reply" : "sending");
        PseudoTerminal terminal;
        BreakableInput input;
        TermiosSerialPort port(terminal.device(), input);
        port.open(settings);
        std::thread hang_up([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            terminal.hang_up();
            std::this_thread::sleep_for(std::chrono::seconds(2));
            input.broken = true;
        });
        int code = 0;
        try {
            if (reading) {
                port.read_byte();
            } else {
                for (int i = 0; i < 100000; ++i)
                    port.write("PA 100 149\r");
            }
        } catch (const Failure& failure) {
            code = failure.code();
        } catch (const SerialBreak&) {
            code = -1;
        }
        // The thread uses `terminal` and `input`, so it is joined before the loop body ends and
        // they are destroyed.
        hang_up.join();
        EXPECT_EQ(code, code::device_unavailable);
    }
}

// A path that cannot be opened reports the same code as a line that hung up.
TEST(TermiosSerialPort, DeviceThatCannotBeOpenedIsUnavailable) {
    BreakableInput input;
    TermiosSerialPort port("/nonexistent/ttyS9", input);
    EXPECT_EQ(testing::failure_code([&] { port.open(settings); }), code::device_unavailable);
}

// "RS" sets `rts_off`. "CS65535" gives a 65535 ms CTS timeout, while "DS" and "CD" with no number
// give 0. The bad texts lack the "COM1:" prefix, have a non-numeric speed, an unknown parity
// letter, nine data bits, an unknown option, or a non-numeric timeout. Each fails with
// `bad_file_name`.
TEST(LinkSettings, ParsesTheSettingsText) {
    const LinkSettings link = parse_link_settings(settings);
    EXPECT_EQ(link.bits_per_second, 2400);
    EXPECT_EQ(link.parity, 'S');
    EXPECT_EQ(link.data_bits, 7);
    EXPECT_EQ(link.stop_bits, 1);
    EXPECT_TRUE(link.rts_off);
    EXPECT_EQ(link.cts_timeout_ms, 65535);
    EXPECT_EQ(link.dsr_timeout_ms, 0);
    EXPECT_EQ(link.cd_timeout_ms, 0);
    for (const char* bad : {"2400,S,7,1", "COM1:fast,S,7,1", "COM1:2400,Q,7,1", "COM1:2400,S,9,1",
                            "COM1:2400,S,7,1,XX", "COM1:2400,S,7,1,CSlong"}) {
        EXPECT_EQ(testing::failure_code([&] { parse_link_settings(bad); }), code::bad_file_name) << bad;
    }
}

// An empty spec or "virtual" gives a virtual plotter writing into PLOTS under the root. "virtual:"
// followed by a folder writes there instead. A device path gives a termios port. A missing device
// throws an error naming the path. A fifth argument naming a missing file also throws.
TEST(SerialFactory, ChoosesThePort) {
    testing::TempRoot root;
    BreakableInput input;
    NoDisplayEvents events;
    for (const char* spec : {"", "virtual"}) {
        auto port = make_serial_port(spec, root.path(), input, events);
        ASSERT_NE(dynamic_cast<VirtualPlotter*>(port.get()), nullptr) << spec;
        // The raw file whose folder is checked next comes from this open and close.
        port->open(settings);
        port->close();
        EXPECT_EQ(dynamic_cast<VirtualPlotter&>(*port).raw_file().parent_path(), root.path() / "PLOTS");
    }
    auto elsewhere =
        make_serial_port("virtual:" + (root.path() / "OUT").string(), root.path(), input, events);
    elsewhere->open(settings);
    elsewhere->close();
    // A fresh folder starts its numbering at PLOT0001.
    EXPECT_TRUE(std::filesystem::exists(root.path() / "OUT" / "PLOT0001.RAW"));

    PseudoTerminal terminal;
    EXPECT_NE(dynamic_cast<TermiosSerialPort*>(
                  make_serial_port(terminal.device(), root.path(), input, events).get()),
              nullptr);
    try {
        make_serial_port("/nonexistent/ttyUSB7", root.path(), input, events);
        FAIL() << "no error for a missing device";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/ttyUSB7"), std::string::npos);
    }
    EXPECT_THROW(make_serial_port("virtual", root.path(), input, events, root.path() / "missing.txt"),
                 std::runtime_error);
}

}  // namespace
}  // namespace dova
