// The file printer and the built-in glyph table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cp437_font.h"
#include "platform/failure.h"
#include "platform/file_printer.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::failure_code;

// Reads the whole file in binary, so carriage returns and 0x1A bytes come back unchanged.
std::string file_content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Printer, BytesAreAppendedUnchangedToLpt1) {
    testing::TempRoot root;
    // The literal is split after "\x1b" because a hex escape would otherwise swallow the '3' that
    // follows. The explicit length 9 keeps the embedded NUL and the bytes after it.
    const std::string dump(
        "\x1b"
        "3\x18\r\n\x00\xff\x1a",
        9);
    {
        // An empty spec writes to LPT1.PRN under the root.
        auto printer = make_printer_port("", root.path());
        printer->open();
        printer->write(dump);
        // Checked before close: each write must already be in the file.
        EXPECT_EQ(file_content(root.path() / "LPT1.PRN"), dump) << "each write reaches the file at once";
        printer->close();
    }
    // A second port adds to the end of the file instead of replacing it.
    auto again = make_printer_port("", root.path());
    again->open();
    again->write("more");
    again->close();
    EXPECT_EQ(file_content(root.path() / "LPT1.PRN"), dump + "more");
}

TEST(Printer, SpecNamesAPathOrAFailingPrinter) {
    testing::TempRoot root;
    const auto elsewhere = root.path() / "printer.out";
    auto printer = make_printer_port(elsewhere.string(), root.path());
    printer->open();
    printer->write("x");
    printer->close();
    EXPECT_EQ(file_content(elsewhere), "x");

    const struct {
        const char* spec;
        int code;
    } failing[] = {{"offline", code::device_fault}, {"nopaper", code::out_of_paper}};
    // These specs make both open and write fail with the given code.
    for (const auto& c : failing) {
        auto port = make_printer_port(c.spec, root.path());
        EXPECT_EQ(failure_code([&] { port->open(); }), c.code) << c.spec;
        EXPECT_EQ(failure_code([&] { port->write("x"); }), c.code) << c.spec;
    }
    // A path whose folder does not exist fails on open with device_fault.
    auto unreachable = make_printer_port((root.path() / "no" / "such" / "dir").string(), root.path());
    EXPECT_EQ(failure_code([&] { unreachable->open(); }), code::device_fault);
}

TEST(Glyphs, KnownShapesAndNoMissingGlyphs) {
    const auto& glyphs = cp437_glyphs();
    EXPECT_EQ(glyphs[' '], Glyph8x8{});
    EXPECT_EQ(glyphs[0], Glyph8x8{});
    EXPECT_EQ(glyphs[219], (Glyph8x8{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // full block
    EXPECT_EQ(glyphs[220], (Glyph8x8{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));              // lower half
    EXPECT_EQ(glyphs['_'][7], 0xFF);  // underscore at the bottom
    EXPECT_EQ(glyphs['-'], (Glyph8x8{0, 0, 0, 0x7E, 0, 0, 0, 0}));
    EXPECT_EQ(glyphs[16], (Glyph8x8{0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}));  // right triangle
    // Every other code shows something, and different codes look different.
    for (int code = 1; code < 255; ++code) {
        // The space is blank like code 0; every other code from 1 to 254 must have at least one
        // row set.
        if (code == ' ') continue;
        const Glyph8x8& glyph = glyphs[static_cast<std::size_t>(code)];
        EXPECT_TRUE(std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row != 0; }))
            << code;
    }
    EXPECT_NE(glyphs['A'], glyphs['B']);
    EXPECT_NE(glyphs[227], glyphs[240]) << "pi and identical-to are different signs";
    EXPECT_NE(glyphs[228], glyphs[235]) << "capital sigma and delta are different signs";
}

}  // namespace
}  // namespace dova
