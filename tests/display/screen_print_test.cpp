// The screen print's byte stream, from the graphics memory alone, and its two
// entries with the printer faults the error trap reports.
#include "graph/screen_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "shell/error_trap.h"
#include "shell/screen_switch.h"
#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova {
namespace {

using testing::row_trimmed;
using testing::TestMachine;

constexpr std::size_t setup_size = 9;
constexpr std::size_t band_header_size = 5;

// Where the image bytes of band `column` start in the whole stream.
std::size_t image_start(int column) {
    return setup_size + static_cast<std::size_t>(column) * screen_print_band_size + band_header_size;
}

std::vector<int> bytes_at(const std::string& stream, std::size_t start, std::size_t count) {
    std::vector<int> bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<unsigned char>(stream.at(start + i)));
    return bytes;
}

TEST(ScreenPrintStream, BlankScreenSendsTheWholeTransmissionWithEmptyImages) {
    const GraphicsMemory blank{};
    const std::string stream = screen_print_stream(blank);

    ASSERT_EQ(stream.size(), 9u + 80u * 407u + 2u);
    EXPECT_EQ(bytes_at(stream, 0, setup_size), (std::vector<int>{27, 65, 8, 27, 50, 27, 68, 5, 0}));
    for (int column = 0; column < 80; ++column) {
        SCOPED_TRACE(column);
        const std::size_t band = setup_size + static_cast<std::size_t>(column) * 407;
        EXPECT_EQ(bytes_at(stream, band, band_header_size), (std::vector<int>{9, 27, 75, 144, 1}));
        EXPECT_EQ(bytes_at(stream, band + 5, 400), std::vector<int>(400, 0));
        EXPECT_EQ(bytes_at(stream, band + 405, 2), (std::vector<int>{13, 10}));
    }
    EXPECT_EQ(bytes_at(stream, stream.size() - 2, 2), (std::vector<int>{13, 12}));
}

// Single pixels and where their colour bits land. Image bytes come in fours
// per pair of lines (odd line twice, even line twice), from lines 199/198 down
// to 1/0.
struct PixelCase {
    const char* name;
    int x, y, colour;      // the one pixel set on a blank screen
    int band;              // byte column it falls in
    std::size_t at;        // index among the band's 400 image bytes
    std::vector<int> got;  // the image bytes from there
};

class ScreenPrintPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ScreenPrintPixels, LandInTheirBandAndLine) {
    const PixelCase& c = GetParam();
    GraphicsMemory memory{};
    set_pixel(memory, c.x, c.y, c.colour);
    const std::string stream = screen_print_stream(memory);

    ASSERT_EQ(stream.size(), static_cast<std::size_t>(screen_print_size));
    EXPECT_EQ(bytes_at(stream, image_start(c.band) + c.at, c.got.size()), c.got);
    // Nothing else in the picture.
    int non_zero = 0;
    for (int band = 0; band < 80; ++band) {
        for (int value : bytes_at(stream, image_start(band), 400))
            non_zero += value != 0;
    }
    EXPECT_EQ(non_zero, 2);  // the pixel's two copies
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ScreenPrintPixels,
    ::testing::Values(
        // Line 199 comes first: colour 1 sets bit 6 (low colour bit, lower pin of pixel 0).
        PixelCase{"colour1_bottom_left", 0, 199, 1, 0, 0, {64, 64, 0, 0}},
        // Line 198 is the even line of the first pair: the two bytes after the odd ones.
        PixelCase{"colour2_line198", 0, 198, 2, 0, 0, {0, 0, 128, 128}},
        // The top-right pixel is the last pair of the last band.
        PixelCase{"colour3_top_right", 319, 0, 3, 79, 396, {0, 0, 3, 3}},
        // Line 1 (odd) in the last four bytes of band 1.
        PixelCase{"colour3_line1", 5, 1, 3, 1, 396, {48, 48, 0, 0}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(ScreenPrintStream, ImageBytesThirteenAndTenGoOutUnchanged) {
    GraphicsMemory memory{};
    // Line 199, pixels 2 and 3: colours 3 and 1 make the byte 13 (0000 1101).
    set_pixel(memory, 2, 199, 3);
    set_pixel(memory, 3, 199, 1);
    // Line 198, pixels 2 and 3: colours 2 and 2 make the byte 10 (0000 1010).
    set_pixel(memory, 2, 198, 2);
    set_pixel(memory, 3, 198, 2);
    const std::string stream = screen_print_stream(memory);

    ASSERT_EQ(stream.size(), static_cast<std::size_t>(screen_print_size));
    EXPECT_EQ(bytes_at(stream, image_start(0), 6), (std::vector<int>{13, 13, 10, 10, 0, 0}));
    EXPECT_EQ(bytes_at(stream, image_start(0) + 400, 7), (std::vector<int>{13, 10, 9, 27, 75, 144, 1}));
}

// A printer that takes `capacity` bytes and then reports a fault.
class FailingPrinter : public PrinterPort {
public:
    FailingPrinter(std::size_t capacity, int error_code) : capacity_(capacity), error_code_(error_code) {}
    std::string received;
    int opens = 0;
    int closes = 0;
    void open() override {
        ++opens;
        if (capacity_ == 0) throw Failure(error_code_);
    }
    void write(std::string_view bytes) override {
        if (received.size() + bytes.size() > capacity_) throw Failure(error_code_);
        received.append(bytes);
    }
    void close() override { ++closes; }

private:
    std::size_t capacity_;
    int error_code_;
};

struct PrinterFaultCase {
    const char* name;
    std::size_t capacity;  // bytes taken before the fault; 0 fails at open
    int error_code;
};

class ScreenPrintPrinterFaults : public ::testing::TestWithParam<PrinterFaultCase> {};

TEST_P(ScreenPrintPrinterFaults, SayPrinterNotReadyAndReturn) {
    const PrinterFaultCase& c = GetParam();
    TestMachine t;
    FailingPrinter printer(c.capacity, c.error_code);
    Machine machine{t.state, t.display, t.input, t.files, printer, t.serial};
    t.state.screen_state = 1;
    switch_screens(machine);
    t.display.plot(10, 10, 3);
    // Taken first: the message lands on the graphics screen.
    const std::string full = screen_print_stream(t.adapter.colour.memory);

    print_screen_from_display(machine);

    EXPECT_EQ(row_trimmed(t.adapter.colour.text, 2), "Printer not ready");
    EXPECT_EQ(t.events.beeps, 1);
    EXPECT_EQ(printer.closes, 1);
    EXPECT_LT(printer.received.size(), static_cast<std::size_t>(screen_print_size));
    EXPECT_TRUE(printer.received == full.substr(0, printer.received.size())) << "not a prefix of the picture";
    EXPECT_TRUE(t.display.graphics_shown());
}

INSTANTIATE_TEST_SUITE_P(Faults, ScreenPrintPrinterFaults,
                         ::testing::Values(PrinterFaultCase{"device_fault_at_open", 0, 25},
                                           PrinterFaultCase{"out_of_paper_at_open", 0, 27},
                                           PrinterFaultCase{"out_of_paper_mid_page", 5000, 27},
                                           PrinterFaultCase{"device_fault_mid_page", 20000, 25}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(ScreenPrint, PrinterTimeOutIsNotPrinterNotReady) {
    TestMachine t;
    t.printer.fail_with = code::device_timeout;
    t.state.screen_state = 1;
    switch_screens(t.machine);
    EXPECT_THROW(print_screen_from_display(t.machine), FatalError);
}

TEST(ScreenPrint, DisplayEntryPrintsTheScreenAndLeavesItShown) {
    TestMachine t;
    t.state.screen_state = 1;
    switch_screens(t.machine);
    t.display.plot(0, 199, 1);
    t.display.plot(319, 0, 3);
    const GraphicsMemory before = t.adapter.colour.memory;

    print_screen_from_display(t.machine);

    EXPECT_EQ(t.printer.received, screen_print_stream(before));
    EXPECT_FALSE(t.printer.open_now);
    EXPECT_EQ(t.adapter.colour.memory, before);
    EXPECT_EQ(t.state.screen_state, 2);
    EXPECT_TRUE(t.display.graphics_shown());
}

// The editor entry with one display prints the screen snapshot, not whatever
// the graphics screen held, and comes back to the text screen.
TEST(ScreenPrint, EditorEntryPrintsTheSnapshotAndReturnsToText) {
    TestMachine t;
    t.state.screen_state = 1;
    t.state.graphics_printer_flag = 1;
    t.state.object_count = 1;
    switch_screens(t.machine);
    t.display.plot(100, 50, 2);
    const GraphicsMemory picture = t.adapter.colour.memory;
    t.state.snapshot_request = 1;
    switch_screens(t.machine);  // to text, taking the snapshot
    ASSERT_EQ(t.state.screen_state, 1);

    print_screen_from_editor(t.machine);

    EXPECT_EQ(t.printer.received, screen_print_stream(picture));
    EXPECT_EQ(t.state.screen_state, 1);
    EXPECT_FALSE(t.display.graphics_shown());
}

TEST(ScreenPrint, EditorEntryWithTwoDisplaysPrintsTheColourDisplay) {
    TestMachine t;
    t.adapter.two_displays = true;
    t.display.set_equipment_byte(equipment_monochrome);
    t.state.screen_state = 0;
    t.state.graphics_printer_flag = 1;
    t.state.object_count = 2;
    switch_screens(t.machine);  // colour display active
    t.display.plot(7, 7, 3);
    const GraphicsMemory picture = t.adapter.colour.memory;
    switch_screens(t.machine);  // back to the monochrome display
    ASSERT_TRUE(t.adapter.monochrome_active());

    print_screen_from_editor(t.machine);

    EXPECT_EQ(t.printer.received, screen_print_stream(picture));
    EXPECT_TRUE(t.adapter.monochrome_active());
}

struct EditorRefusalCase {
    const char* name;
    int graphics_printer_flag;
    int object_count;
};

class ScreenPrintEditorRefusal : public ::testing::TestWithParam<EditorRefusalCase> {};

TEST_P(ScreenPrintEditorRefusal, SendsNothingAndLeavesTheScreen) {
    TestMachine t;
    t.state.screen_state = 1;
    t.state.graphics_printer_flag = GetParam().graphics_printer_flag;
    t.state.object_count = GetParam().object_count;
    t.state.screen_snapshot.assign(16004, 0);

    print_screen_from_editor(t.machine);

    EXPECT_TRUE(t.printer.received.empty());
    EXPECT_FALSE(t.printer.open_now);
    EXPECT_EQ(t.state.screen_state, 1);
    EXPECT_TRUE(t.events.modes.empty());
}

INSTANTIATE_TEST_SUITE_P(Refusals, ScreenPrintEditorRefusal,
                         ::testing::Values(EditorRefusalCase{"no_graphics_printer", 0, 3},
                                           EditorRefusalCase{"no_object_yet", 1, 0}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace dova
