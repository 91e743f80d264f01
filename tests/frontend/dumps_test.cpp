// The dumps a run leaves: text screen as UTF-8, graphics memory, screenshot, events.
#include "platform/headless/dumps.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/headless/event_recorder.h"
#include "platform/png_writer.h"
#include "platform/render.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

// Writes the bytes left to right from (row, column), one cell each, through text_cell; rows and
// columns are counted from 1, so row 1 is the dump's first line. There is no wrap, so the caller
// keeps the bytes within the row: "end" at column 78 fills columns 78 to 80.
void put_text(TextGrid& text, int row, int column, std::string_view bytes) {
    for (char c : bytes) {
        text.chars[static_cast<std::size_t>(text_cell(row, column++))] = static_cast<std::uint8_t>(c);
    }
}

// Splits at '\n' with getline. A final newline gives no empty last entry, so a 25-row dump gives
// exactly 25 lines.
std::vector<std::string> lines_of(const std::string& dump) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Characters, not bytes, in a UTF-8 line.
std::size_t utf8_length(const std::string& line) {
    // Counts each byte that is not a UTF-8 continuation byte (top bits 10). A three-byte box
    // character therefore counts once, and each dumped row can be checked for 80 characters
    // whatever its byte length.
    std::size_t count = 0;
    for (unsigned char c : line)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Binary mode keeps CR LF pairs and the 0x1A end byte as they are. A missing file gives an empty
// string.
std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Box and shade characters take several UTF-8 bytes, so line width is checked in characters, not
// with size().
TEST(TextDump, ShowsCodePage437AsUtf8InRowsAsWideAsTheScreen) {
    Adapter adapter;
    TextGrid& text = adapter.colour.text;
    // Untouched cells must dump as blanks so that each expected row is its text followed by
    // padding spaces.
    text.chars.fill(' ');
    put_text(text, 1, 1, "\xC9\xCD\xCD\xBB");              // double box corner and lines
    put_text(text, 2, 1, "\xBA\xB0\xDB\xBA");              // box side, light shade, full block
    put_text(text, 3, 1, "\x01\x1A\x7F\x9B\xE1\xF8\xFF");  // face, arrow, house, cent, sharp s, degree, nbsp
    put_text(text, 4, 78, "end");
    // A zero byte in the last cell must dump as a blank, so the final row is still 80 spaces.
    text.chars[static_cast<std::size_t>(text_cell(25, 80))] = 0;  // shows blank

    const std::vector<std::string> lines = lines_of(text_dump(adapter));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "╔══╗" + std::string(76, ' '));
    EXPECT_EQ(lines[1], "║░█║" + std::string(76, ' '));
    EXPECT_EQ(lines[2], "☺→⌂¢ß°\u00A0" + std::string(73, ' '));
    EXPECT_EQ(lines[3], std::string(77, ' ') + "end");
    EXPECT_EQ(lines[24], std::string(80, ' '));
    for (const std::string& line : lines)
        EXPECT_EQ(utf8_length(line), 80u);
}

TEST(TextDump, FollowsTheScreenTheUserReads) {
    Adapter adapter;
    adapter.colour.text.chars.fill(' ');
    // The dump follows the grid's width: "colour" plus 34 spaces makes the 40-column row.
    adapter.colour.text.width = 40;  // the graphics screen's 40 columns
    put_text(adapter.colour.text, 2, 1, "colour");
    EXPECT_EQ(lines_of(text_dump(adapter))[1], "colour" + std::string(34, ' '));

    // With two_displays set, the dump reads the monochrome grid at 80 columns, even though the
    // colour grid is still 40 wide.
    adapter.two_displays = true;  // prompts are on the monochrome display
    adapter.monochrome.chars.fill(' ');
    put_text(adapter.monochrome, 2, 1, "mono");
    const std::vector<std::string> lines = lines_of(text_dump(adapter));
    EXPECT_EQ(lines[1], "mono" + std::string(76, ' '));
}

TEST(Dumps, VramDumpIsTheGraphicsMemoryAndScreenshotWhatIsShown) {
    testing::TempRoot folder;
    Adapter adapter;
    adapter.colour.mode = VideoMode::graphics;
    adapter.colour.background_colour = 1;
    adapter.colour.palette = 0;
    // i * 7 wraps modulo 256 and gives varied bytes, so a shifted or truncated dump would not
    // compare equal.
    for (std::size_t i = 0; i < adapter.colour.memory.size(); ++i) {
        adapter.colour.memory[i] = static_cast<std::uint8_t>(i * 7);
    }

    write_vram_dump(folder.path() / "v.bin", adapter);
    const std::string vram = read_all(folder.path() / "v.bin");
    ASSERT_EQ(vram.size(), 16384u);
    EXPECT_EQ(std::memcmp(vram.data(), adapter.colour.memory.data(), vram.size()), 0);

    write_screenshot(folder.path() / "s.png", adapter);
    // The libpng simplified API needs a zeroed struct with its version set before begin_read. The
    // format is set after the header is read, so finish_read delivers 3 bytes per pixel: 320 x 200
    // x 3 = 192000 bytes.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const std::string file = (folder.path() / "s.png").string();
    ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0) << image.message;
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 320u);
    ASSERT_EQ(image.height, 200u);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0) << image.message;
    EXPECT_EQ(pixels, render_colour_display(adapter.colour).rgb);
}

// Each writer throws runtime_error when the target folder does not exist. write_png rejects a
// pixel buffer of 11 bytes that does not fit a 2 x 2 image.
TEST(Dumps, UnwritableFilesAreReportedNotIgnored) {
    testing::TempRoot folder;
    const Adapter adapter;
    const auto missing = folder.path() / "no-such-folder" / "x";
    EXPECT_THROW(write_text_dump(missing, adapter), std::runtime_error);
    EXPECT_THROW(write_vram_dump(missing, adapter), std::runtime_error);
    EXPECT_THROW(write_screenshot(missing, adapter), std::runtime_error);
    EXPECT_THROW(write_png(folder.path() / "small.png", 2, 2, std::vector<std::uint8_t>(11)),
                 std::invalid_argument);
}

// The recorder writes each beep and mode change to its file as one line, in call order, and passes
// each one on to the wrapped window. A true second argument adds " monochrome" to the mode line.
TEST(EventRecorder, RecordsBeepsAndModeChangesInOrderAndPassesThemOn) {
    testing::CountingEvents window;
    EventRecorder recorder(&window);
    recorder.mode_changed(VideoMode::graphics, false);
    recorder.beep();
    recorder.mode_changed(VideoMode::text80, true);
    recorder.beep();
    recorder.mode_changed(VideoMode::text40, false);
    recorder.status("Plotting");  // not an event of the file

    testing::TempRoot folder;
    recorder.write(folder.path() / "events.txt");
    EXPECT_EQ(read_all(folder.path() / "events.txt"),
              "mode graphics\nbeep\nmode text80 monochrome\nbeep\nmode text40\n");
    EXPECT_EQ(window.beeps, 2);
    EXPECT_EQ(window.modes,
              (std::vector<VideoMode>{VideoMode::graphics, VideoMode::text80, VideoMode::text40}));
}

}  // namespace
}  // namespace dova
