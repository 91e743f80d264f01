// The printer preview: printer byte streams turned into sheets of dots, and
// the page picture of a known screen print compared with a reviewed reference.
#include "graph/print_preview.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graph/screen_print.h"
#include "platform/cp437_font.h"
#include "platform/png_writer.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using Dot = std::pair<int, int>;

// The dots struck on a page, left to right within each row, rows top down.
std::vector<Dot> struck(const PrintedPage& page) {
    std::vector<Dot> dots;
    for (int y = 0; y < printer_page_height_dots; ++y) {
        for (int x = 0; x < printer_page_width_dots; ++x) {
            if (page.dot(x, y)) dots.emplace_back(x, y);
        }
    }
    return dots;
}

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values)
        text += static_cast<char>(value);
    return text;
}

struct StreamCase {
    const char* name;
    std::string stream;
    std::vector<std::vector<Dot>> pages;  // the dots of each page
};

class PrintPages : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PrintPages, StrikeTheDotsTheCommandsAskFor) {
    const StreamCase& c = GetParam();
    const std::vector<PrintedPage> pages = print_pages(c.stream);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(struck(pages[i]), c.pages[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PrintPages,
    ::testing::Values(
        // ESC K 1 0 and one column: bit 7 at the top pin, bit 0 at the bottom.
        StreamCase{"top_and_bottom_pin", bytes({27, 75, 1, 0, 0x81}), {{{0, 0}, {0, 7}}}},
        // Image bytes 13 and 10 are dots, not a carriage return and line feed.
        StreamCase{"image_bytes_13_and_10",
                   bytes({27, 75, 2, 0, 13, 10}),
                   {{{0, 4}, {1, 4}, {0, 5}, {1, 6}, {0, 7}}}},
        // ESC K counts n1 + 256 x n2 columns: 256 columns leave the head at 256.
        StreamCase{"column_count_high_byte",
                   std::string(bytes({27, 75, 0, 1})) + std::string(256, '\0') + bytes({27, 75, 1, 0, 0x80}),
                   {{{256, 0}}}},
        // Default tab stops every 8 characters (48 dots); ESC D replaces them.
        StreamCase{"default_tab", bytes({9, 27, 75, 1, 0, 0x80}), {{{48, 0}}}},
        StreamCase{"tab_stop_at_column_5", bytes({27, 68, 5, 0, 9, 27, 75, 1, 0, 0x80}), {{{30, 0}}}},
        StreamCase{
            "tab_past_the_last_stop_stays", bytes({27, 68, 5, 0, 9, 9, 27, 75, 1, 0, 0x80}), {{{30, 0}}}},
        // Line spacing: 12/72 by default; ESC A 8 counts only after ESC 2.
        StreamCase{"default_line_feed", bytes({10, 27, 75, 1, 0, 0x80}), {{{0, 12}}}},
        StreamCase{"spacing_pending_until_esc_2", bytes({27, 65, 8, 10, 27, 75, 1, 0, 0x80}), {{{0, 12}}}},
        StreamCase{
            "spacing_8_after_esc_2", bytes({27, 65, 8, 27, 50, 13, 10, 27, 75, 1, 0, 0x80}), {{{0, 8}}}},
        // A line feed alone keeps the column; a carriage return goes back.
        StreamCase{"line_feed_keeps_the_column",
                   bytes({27, 75, 1, 0, 0x80, 10, 27, 75, 1, 0, 0x80, 13, 27, 75, 1, 0, 0x80}),
                   {{{0, 0}, {0, 12}, {1, 12}}}},
        // Form feed: a new sheet, head at its top left.
        StreamCase{"form_feed_starts_a_page",
                   bytes({27, 75, 1, 0, 0x80, 13, 12, 9, 27, 75, 1, 0, 0x80, 13, 12}),
                   {{{0, 0}}, {{48, 0}}}},
        StreamCase{"blank_page_ejected", bytes({13, 12}), {{}}},
        // Columns past the right edge are lost.
        StreamCase{"right_edge", std::string(bytes({27, 75, 0xE2, 1})) + std::string(482, '\x80'), {[] {
                       std::vector<Dot> dots;
                       for (int x = 0; x < printer_page_width_dots; ++x)
                           dots.emplace_back(x, 0);
                       return dots;
                   }()}},
        // 66 line feeds of 12/72 inch fill an 11-inch sheet; the next one is on a new sheet.
        StreamCase{"paper_runs_on_to_the_next_sheet",
                   std::string(66, '\n') + bytes({27, 75, 1, 0, 0x80}),
                   {{}, {{0, 0}}}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct BadStreamCase {
    const char* name;
    std::string stream;
    std::string message;  // part of the error text
};

class PrintPagesErrors : public ::testing::TestWithParam<BadStreamCase> {};

TEST_P(PrintPagesErrors, GiveAClearError) {
    try {
        print_pages(GetParam().stream);
        FAIL() << "no error";
    } catch (const PrinterStreamError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PrintPagesErrors,
    ::testing::Values(BadStreamCase{"empty", "", "no page"},
                      BadStreamCase{"text", "\r\nA", "unsupported printer byte 65 at offset 2"},
                      BadStreamCase{"unknown_escape", bytes({13, 27, 'Z'}), "ESC 90 at offset 1"},
                      BadStreamCase{"image_cut_off", bytes({27, 75, 5, 0, 1, 2}), "inside bit-image data"},
                      BadStreamCase{"escape_at_the_end", bytes({27}), "inside an ESC command"},
                      BadStreamCase{"tab_list_unended", bytes({27, 68, 5}), "inside ESC D"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// Streams of the understood commands with odd values (long lines, wide
// spacing, many line feeds, tab lists) always print pages inside the sheet.
std::string random_command(std::mt19937& random) {
    auto byte = [&] { return static_cast<char>(random() % 256); };
    switch (random() % 8) {
        case 0:
            return bytes({27, 65}) + byte();
        case 1:
            return bytes({27, 50});
        case 2: {
            std::string stops = bytes({27, 68});
            for (int n = static_cast<int>(random() % 5); n > 0; --n)
                stops += static_cast<char>(1 + random() % 255);
            return stops + '\0';
        }
        case 3: {
            const int count = static_cast<int>(random() % 700);
            std::string image = bytes({27, 75, count % 256, count / 256});
            for (int n = 0; n < count; ++n)
                image += byte();
            return image;
        }
        case 4:
            return "\t";
        case 5:
            return "\r";
        case 6:
            return std::string(1 + random() % 30, '\n');
        default:
            return "\f";
    }
}

TEST(PrintPages, OddCommandStreamsStayOnTheSheet) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 200; ++round) {
        std::string stream;
        for (int n = static_cast<int>(1 + random() % 60); n > 0; --n)
            stream += random_command(random);
        stream += "\r\f";
        const std::vector<PrintedPage> pages = print_pages(stream);
        EXPECT_FALSE(pages.empty());
    }
}

// Geometry of a screen print on paper: the screen turned a quarter turn
// clockwise, its left edge at the top, its bottom edge at the left, each
// screen line two dot columns, each pixel two pins (bit 1 above bit 0).
// Sheets come off one at a time, each as it is ejected: 20,000 form feeds
// are 20,000 sheets without keeping them, and the sheet before a damaged
// byte has already come out when the error is found.
TEST(PrintPages, SheetsComeOffOneAtATime) {
    int sheets = 0;
    EXPECT_EQ(for_each_printed_page(std::string(20000, '\f'), [&](const PrintedPage&) { ++sheets; }), 20000);
    EXPECT_EQ(sheets, 20000);

    sheets = 0;
    EXPECT_THROW(for_each_printed_page("\f\fA", [&](const PrintedPage&) { ++sheets; }), PrinterStreamError);
    EXPECT_EQ(sheets, 2);
}

TEST(PrintPages, ScreenPrintIsTurnedAQuarterClockwise) {
    GraphicsMemory memory{};
    set_pixel(memory, 0, 0, 3);      // top-left corner of the screen
    set_pixel(memory, 0, 199, 1);    // bottom-left: only the low bit
    set_pixel(memory, 319, 199, 2);  // bottom-right: only the high bit
    const std::vector<PrintedPage> pages = print_pages(screen_print_stream(memory));

    ASSERT_EQ(pages.size(), 1u);
    constexpr int left = 30;  // the tab stop at column 5
    constexpr int bottom_band = 79 * 8;
    EXPECT_EQ(struck(pages[0]), (std::vector<Dot>{{left + 398, 0},
                                                  {left + 399, 0},
                                                  {left + 0, 1},
                                                  {left + 1, 1},
                                                  {left + 398, 1},
                                                  {left + 399, 1},
                                                  {left + 0, bottom_band + 6},
                                                  {left + 1, bottom_band + 6}}));
}

// A picture with something in every colour, a diagonal and a word, so the
// reference shows the turn, the two pins per pixel and the band joins.
GraphicsMemory reference_picture() {
    GraphicsMemory memory{};
    for (int x = 0; x < screen_width_px; ++x) {
        set_pixel(memory, x, 0, 3);
        set_pixel(memory, x, screen_height_px - 1, 3);
    }
    for (int y = 0; y < screen_height_px; ++y) {
        set_pixel(memory, 0, y, 3);
        set_pixel(memory, screen_width_px - 1, y, 3);
        set_pixel(memory, y, y, 3);
    }
    for (int y = 20; y < 60; ++y) {
        for (int x = 20; x < 80; ++x)
            set_pixel(memory, x, y, 1);
        for (int x = 100; x < 160; ++x)
            set_pixel(memory, x, y, 2);
    }
    const std::string word = "DOVA";
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Glyph8x8& glyph = cp437_glyphs()[static_cast<unsigned char>(word[i])];
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if ((glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) == 0) continue;
                // Each glyph pixel as a 3 x 3 block, at the top right of the screen.
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        set_pixel(memory, 200 + static_cast<int>(i) * 27 + column * 3 + dx,
                                  140 + row * 3 + dy, 3);
                    }
                }
            }
        }
    }
    return memory;
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DecodedPng {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> rgb;
};

DecodedPng read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng decoded;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return decoded;
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr) == 0) return {};
    decoded.width_px = static_cast<int>(image.width);
    decoded.height_px = static_cast<int>(image.height);
    return decoded;
}

const std::filesystem::path data = DOVA_TEST_DATA;
const std::filesystem::path reference_stream = data / "screen_print.prn";
const std::filesystem::path reference_page = data / "screen_print_page.png";

bool updating_references() {
    return std::getenv("DOVA_UPDATE_REFERENCES") != nullptr;
}

TEST(PrintPreviewReference, ScreenPrintStreamIsTheStoredOne) {
    const std::string stream = screen_print_stream(reference_picture());
    if (updating_references()) {
        std::ofstream(reference_stream, std::ios::binary) << stream;
    }
    EXPECT_TRUE(read_bytes(reference_stream) == stream) << reference_stream << " differs";
}

TEST(PrintPreviewReference, PageMatchesTheReviewedPicture) {
    testing::TempRoot folder;
    const std::filesystem::path out = folder.path() / "page.png";
    ASSERT_EQ(print_preview_command(reference_stream, out), 0);
    if (updating_references())
        std::filesystem::copy_file(out, reference_page, std::filesystem::copy_options::overwrite_existing);

    const DecodedPng actual = read_png(out);
    const DecodedPng expected = read_png(reference_page);
    ASSERT_EQ(actual.width_px, preview_width_px);
    ASSERT_EQ(actual.height_px, preview_height_px);
    ASSERT_EQ(expected.width_px, actual.width_px);
    ASSERT_EQ(expected.height_px, actual.height_px);
    if (actual.rgb != expected.rgb) {
        const auto kept = std::filesystem::temp_directory_path() / "screen_print_page.actual.png";
        std::filesystem::copy_file(out, kept, std::filesystem::copy_options::overwrite_existing);
        FAIL() << "page differs from " << reference_page << "; actual kept as " << kept;
    }
}

TEST(PrintPreviewCommand, SeveralPagesGetNumberedFiles) {
    testing::TempRoot folder;
    const auto stream = folder.path() / "two.prn";
    std::ofstream(stream, std::ios::binary)
        << bytes({27, 75, 1, 0, 0x80, 13, 12, 27, 75, 1, 0, 0x40, 13, 12});

    ASSERT_EQ(print_preview_command(stream, folder.path() / "out.png"), 0);

    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.png"));
    const DecodedPng first = read_png(folder.path() / "out-1.png");
    const DecodedPng second = read_png(folder.path() / "out-2.png");
    ASSERT_EQ(first.width_px, preview_width_px);
    ASSERT_EQ(second.width_px, preview_width_px);
    // The first page has its dot in the top 5 pixel rows, the second in rows 5 to 9.
    auto black = [](const DecodedPng& png, int x, int y) {
        return png.rgb[(static_cast<std::size_t>(y) * png.width_px + x) * 3] == 0;
    };
    EXPECT_TRUE(black(first, 5, 4));
    EXPECT_FALSE(black(first, 5, 5));
    EXPECT_FALSE(black(first, 6, 0));
    EXPECT_FALSE(black(second, 5, 4));
    EXPECT_TRUE(black(second, 5, 5));
    EXPECT_TRUE(black(second, 0, 9));
    EXPECT_FALSE(black(second, 0, 10));
}

TEST(PrintPreviewCommand, ReportsUnreadableAndBadStreams) {
    testing::TempRoot folder;
    EXPECT_EQ(print_preview_command(folder.path() / "missing.prn", folder.path() / "out.png"), 1);
    const auto bad = folder.path() / "bad.prn";
    std::ofstream(bad, std::ios::binary) << "hello";
    EXPECT_EQ(print_preview_command(bad, folder.path() / "out.png"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.png"));
}

}  // namespace
}  // namespace dova
