// Sequential input byte by byte over files longer than the read-ahead: peeks,
// the end-of-file byte at any place, several input files read in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos_files.h"
#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

// Bytes start at '!' and take 90 values, stepping by 7 per position with seed as the offset. The
// end-of-file byte appears only where a case puts it, and files with different seeds differ.
std::string pattern(std::size_t length, int seed) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>('!' + (i * 7 + static_cast<std::size_t>(seed)) % 90);
    return bytes;
}

// Lengths and end-byte places sit around the 4096-byte read-ahead, where a refill could drop or
// repeat a byte.
TEST(InputReading, EveryByteUpToTheEndOfFileByteWhereverItStands) {
    const struct {
        const char* what;
        std::size_t length;
        std::size_t end_byte_at;  // npos: none
    } cases[] = {
        {"short", 10, std::string::npos},
        {"exactly the read-ahead", 4096, std::string::npos},
        {"one past the read-ahead", 4097, std::string::npos},
        {"several read-aheads", 13000, std::string::npos},
        {"end byte first", 100, 0},
        {"end byte last of the read-ahead", 9000, 4095},
        {"end byte first after the read-ahead", 9000, 4096},
        {"end byte deep in", 20000, 12345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempRoot root;
        std::string bytes = pattern(c.length, 3);
        if (c.end_byte_at != std::string::npos) bytes[c.end_byte_at] = end_of_file_byte;
        root.put_file('A', "LONG.TXT", bytes);
        DosFiles files(root.path());
        files.open(1, "LONG.TXT", FileMode::input);
        std::string read;
        // peek_byte must return the byte the next read_byte gives, so peeking consumes nothing.
        while (!files.at_end(1)) {
            const char peeked = files.peek_byte(1);
            const char byte = files.read_byte(1);
            ASSERT_EQ(peeked, byte) << "at " << read.size();
            read += byte;
        }
        // substr with npos keeps the whole file. Otherwise reading stops before the end-of-file
        // byte, and nothing after it is returned, though the file goes on.
        EXPECT_EQ(read, bytes.substr(0, c.end_byte_at));
        EXPECT_TRUE(files.at_end(1));
        // At the end, both reading and peeking fail with input_past_end.
        EXPECT_EQ(testing::failure_code([&] { files.read_byte(1); }), code::input_past_end);
        EXPECT_EQ(testing::failure_code([&] { files.peek_byte(1); }), code::input_past_end);
        files.close(1);
        // A closed number fails with bad_file_number.
        EXPECT_EQ(testing::failure_code([&] { files.read_byte(1); }), code::bad_file_number);
    }
}

TEST(InputReading, FilesReadInTurnKeepTheirOwnPlaces) {
    testing::TempRoot root;
    const std::string first = pattern(9000, 1);
    const std::string second = pattern(5000, 2);
    root.put_file('A', "ONE.TXT", first);
    root.put_file('A', "TWO.TXT", second);
    DosFiles files(root.path());
    files.open(1, "ONE.TXT", FileMode::input);
    files.open(2, "TWO.TXT", FileMode::input);
    std::string one, two;
    // Reads alternate between two files, both longer than the read-ahead, so each must keep its
    // own place and buffer.
    while (!files.at_end(1) || !files.at_end(2)) {
        if (!files.at_end(1)) one += files.read_byte(1);
        if (!files.at_end(2)) two += files.read_byte(2);
    }
    EXPECT_EQ(one, first);
    EXPECT_EQ(two, second);
    // A file opened again under another number starts from its beginning.
    files.close(1);
    files.open(3, "ONE.TXT", FileMode::input);
    EXPECT_EQ(files.read_byte(3), first[0]);
    EXPECT_EQ(testing::failure_code([&] { files.at_end(1); }), code::bad_file_number);
    // Number 1, freed by the close, now names an output file, so reading from it fails with
    // bad_file_mode.
    files.open(1, "OUT.TXT", FileMode::output);
    EXPECT_EQ(testing::failure_code([&] { files.read_byte(1); }), code::bad_file_mode);
    // Number 0 is rejected as a file number.
    EXPECT_EQ(testing::failure_code([&] { files.at_end(0); }), code::bad_file_number);
}

}  // namespace
}  // namespace dova
