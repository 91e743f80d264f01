// Picture files: exact bytes, round trip and the failures of loading.
#include "platform/picture_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_files.h"
#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

using testing::failure_code;

// Byte i is i * 37 + i / 256 cut to 8 bits, so neighbouring bytes differ and a misplaced byte
// shows.
GraphicsMemory patterned_memory() {
    GraphicsMemory memory{};
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
    return memory;
}

// Builds a picture file. The 7-byte header starts with 0xFD and ends with the stored length as a
// little-endian pair, and data_bytes bytes of 0x55 follow.
std::string picture_bytes(std::size_t length_field, std::size_t data_bytes) {
    std::string bytes = {'\xfd',
                         '\x00',
                         '\xb8',
                         '\x00',
                         '\x00',
                         static_cast<char>(length_field & 0xFF),
                         static_cast<char>(length_field >> 8)};
    bytes.append(data_bytes, '\x55');
    return bytes;
}

TEST(PictureFiles, SavedBytesAreHeaderMemoryAndEndOfFileByte) {
    testing::TestMachine m;
    GraphicsMemory memory = patterned_memory();
    // Offset 8192 holds row 1, so plotting colour 3 at (0, 1) makes that byte 192 in memory and at
    // 7 + 8192 in the file.
    memory[8192] = 0;
    set_pixel(memory, 0, 1, 3);
    save_picture(m.files, "B:SCREEN.PIC", memory);
    const std::string bytes = m.root.read_file('B', "SCREEN.PIC");
    // 7 header bytes, the 16384 bytes of memory and one end-of-file byte; the header's length
    // field 0x00, 0x40 is 16384.
    ASSERT_EQ(bytes.size(), 7u + 16384u + 1u);
    EXPECT_EQ(bytes.substr(0, 7), std::string("\xfd\x00\xb8\x00\x00\x00\x40", 7));
    EXPECT_EQ(static_cast<unsigned char>(bytes[7 + 8192]), 192);
    EXPECT_EQ(bytes.back(), '\x1a');
    EXPECT_EQ(bytes.substr(7, 16384), std::string(memory.begin(), memory.end()));
}

TEST(PictureFiles, SaveAndLoadGiveTheSameMemory) {
    testing::TestMachine m;
    const GraphicsMemory saved = patterned_memory();
    save_picture(m.files, "round", saved);
    GraphicsMemory loaded{};
    // Saved as "round" and loaded as "ROUND": names match regardless of case, and a name without a
    // period gets .BAS.
    load_picture(m.files, "ROUND", loaded);
    EXPECT_EQ(loaded, saved);
    EXPECT_TRUE(m.files.exists("ROUND.BAS")) << "a name without a period gets .BAS";
}

TEST(PictureFiles, SavingReplacesAnExistingFile) {
    testing::TestMachine m;
    m.root.put_file('A', "OLD.PIC", std::string(20000, 'x'));
    save_picture(m.files, "OLD.PIC", GraphicsMemory{});
    // The 20000-byte file becomes a 16392-byte picture, so none of the old content is kept past
    // the new end.
    EXPECT_EQ(m.root.read_file('A', "OLD.PIC").size(), 16392u);
}

TEST(PictureFiles, NameExtension) {
    EXPECT_EQ(picture_file_name("TITLE"), "TITLE.BAS");
    EXPECT_EQ(picture_file_name("B:TITLE"), "B:TITLE.BAS");
    EXPECT_EQ(picture_file_name("DOVA.PIC"), "DOVA.PIC");
    // A name with any period, even a trailing one, is left as it is.
    EXPECT_EQ(picture_file_name("PLAIN."), "PLAIN.");
}

TEST(PictureFiles, LoadFailures) {
    const struct {
        const char* name;
        std::string content;  // nullptr-like: "-" means no file at all
        int code;
    } cases[] = {
        {"missing file", "-", code::file_not_found},
        {"empty file", "", code::input_past_end},
        {"first byte not 253", "\xfe" + picture_bytes(16384, 16384).substr(1), code::bad_file_mode},
        {"cut inside the header", picture_bytes(16384, 0).substr(0, 4), code::input_past_end},
        {"shorter than its length", picture_bytes(16384, 16000), code::input_past_end},
    };
    for (const auto& c : cases) {
        testing::TestMachine m;
        if (c.content != "-") m.root.put_file('A', "P.PIC", c.content);
        GraphicsMemory memory = patterned_memory();
        // A wrong first byte gives bad_file_mode; an empty file, a cut header or fewer data bytes
        // than the length field all give input_past_end.
        EXPECT_EQ(failure_code([&] { load_picture(m.files, "P.PIC", memory); }), c.code) << c.name;
    }
}

TEST(PictureFiles, StoredLengthDecidesHowMuchIsLoaded) {
    {
        // A short image fills the memory from offset 0 and leaves the rest.
        testing::TestMachine m;
        // With a length of 100, only offsets 0 to 99 are loaded and the rest stays as it was.
        m.root.put_file('A', "P.PIC", picture_bytes(100, 100));
        GraphicsMemory memory{};
        load_picture(m.files, "P.PIC", memory);
        EXPECT_EQ(memory[99], 0x55);
        EXPECT_EQ(memory[100], 0x00);
    }
    {
        // A length beyond the memory never writes past it.
        testing::TestMachine m;
        // With a stored length of 0xFFFF, loading goes up to the last byte of memory and stops
        // there.
        m.root.put_file('A', "P.PIC", picture_bytes(0xFFFF, 0xFFFF));
        GraphicsMemory memory{};
        load_picture(m.files, "P.PIC", memory);
        EXPECT_EQ(memory[16383], 0x55);
    }
}

}  // namespace
}  // namespace dova
