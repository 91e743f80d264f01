// DOS names, file numbers, sequential and random files, rename and delete,
// and the mapping of host failures onto the DOS error codes.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_name.h"
#include "platform/failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/test_machine.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

using testing::failure_code;

// Fixture giving a temporary root with the drive folders A to D and a DosFiles on it. `root` is
// declared before `files`, so `make(root)` runs on an already built root. In these tests, names
// without a drive letter land on drive A.
struct Drives {
    testing::TempRoot root;
    DosFiles files{make(root)};
    // Creates the four drive folders before DosFiles is constructed and hands it the root path.
    static fs::path make(const testing::TempRoot& r) {
        for (const char* d : {"A", "B", "C", "D"})
            fs::create_directories(r.path() / d);
        return r.path();
    }
    // Checks `at_end` before each `read_byte`, so it stops at the end of data and never triggers
    // the past-end failure (62).
    std::string read_all(int number) {
        std::string text;
        while (!files.at_end(number))
            text += files.read_byte(number);
        return text;
    }
};

// --- Names ------------------------------------------------------------------

TEST(DosNames, AcceptedNamesMapToUpperCaseOnTheirDrive) {
    // Each case gives a name, the drive it should resolve to, and the upper-case file name
    // expected there.
    const struct {
        const char* name;
        char drive;
        const char* file;
    } cases[] = {
        {"DOVAT.GRF", 'A', "DOVAT.GRF"},       {"b:house.grf", 'B', "HOUSE.GRF"}, {"D:X", 'D', "X"},
        {"ABCDEFGH.XYZ", 'A', "ABCDEFGH.XYZ"}, {"A1$_-!.B", 'A', "A1$_-!.B"},     {"PIC.", 'A', "PIC"},
        {"c:12345678", 'C', "12345678"},
    };
    for (const auto& c : cases) {
        // The default drive is 'A', so a name with no drive letter resolves there. A trailing dot
        // is dropped, so "PIC." becomes "PIC".
        const auto parsed = parse_dos_name(c.name, 'A');
        ASSERT_TRUE(parsed.has_value()) << c.name;
        EXPECT_EQ(parsed->drive, c.drive) << c.name;
        EXPECT_EQ(parsed->file, c.file) << c.name;
    }
}

TEST(DosNames, RefusedNamesAreBadFileNames) {
    // In this array "NUL\0X" is cut at the embedded zero byte and arrives as just "NUL". The loop
    // below rebuilds the full five bytes.
    const char* refused[] = {
        "",       "..",        ".",       "A:..\\X",  "A:../X",    "/etc",        "../A/X",
        "A:",     "E:FILE",    "1:FILE",  "NAME/X",   "NAME\\X",   "TOOLONGNAME", "ABCDEFGHI",
        "A.BCDE", "A.B.C",     "MY FILE", " LEADING", "TRAIL ",    "TAB\tX",      "CR\rX",
        "NUL\0X", "STAR*.GRF", "Q?.GRF",  "A:B:C",    "\xe9T\xe9", ".GRF",        "X:Y",
    };
    Drives drives;
    // Each name is copied into a std::string so the NUL case can be replaced with its full
    // five-byte form.
    for (std::string name : refused) {
        if (name == "NUL") name = std::string("NUL\0X", 5);
        EXPECT_FALSE(parse_dos_name(name, 'A').has_value()) << name;
        // A refused name must also make an output open fail with bad_file_name, before anything is
        // created on disk.
        EXPECT_EQ(failure_code([&] { drives.files.open(1, name, FileMode::output); }), code::bad_file_name)
            << name;
        // Keeps file number 1 free for the next name, even if an open unexpectedly succeeded.
        drives.files.close_all();
    }
    // Nothing was created anywhere.
    for (const auto& entry : fs::recursive_directory_iterator(drives.root.path())) {
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
}

// Lookup ignores case. An existing lower-case "house.grf" serves "HOUSE.GRF" and "House.Grf", and
// `host_path` names the file that is really there.
TEST(DosNames, ExistingFileIsFoundWhateverItsCase) {
    Drives drives;
    drives.root.put_file('B', "house.grf", "lower");
    drives.files.open(2, "B:HOUSE.GRF", FileMode::input);
    EXPECT_EQ(drives.read_all(2), "lower");
    EXPECT_TRUE(drives.files.exists("b:House.Grf"));
    EXPECT_EQ(drives.files.host_path("B:HOUSE.GRF"), drives.root.path() / "B" / "house.grf");
}

// The second constructor argument sets the current drive. Only A and C exist here, and a name
// without a drive goes to C in upper case.
TEST(DosNames, NewFilesAreUpperCaseInTheCurrentDrive) {
    testing::TempRoot root;
    for (const char* d : {"A", "C"})
        fs::create_directories(root.path() / d);
    DosFiles files(root.path(), 'C');
    files.open(1, "new.txt", FileMode::output);
    files.close(1);
    EXPECT_TRUE(fs::exists(root.path() / "C" / "NEW.TXT"));
}

// --- File numbers -----------------------------------------------------------

TEST(FileNumbers, OnlyOneToThreeAndOnlyOnce) {
    Drives drives;
    drives.root.put_file('A', "IN.TXT", "x");
    // Valid file numbers are 1 to 3, so 0 and 4 fail with bad_file_number.
    EXPECT_EQ(failure_code([&] { drives.files.open(0, "X", FileMode::output); }), code::bad_file_number);
    EXPECT_EQ(failure_code([&] { drives.files.open(4, "X", FileMode::output); }), code::bad_file_number);
    drives.files.open(1, "X", FileMode::output);
    EXPECT_EQ(failure_code([&] { drives.files.open(1, "Y", FileMode::output); }), code::file_already_open);
    // Number 2 is free, but X is already open for output under number 1, so a second open of X for
    // append is refused.
    EXPECT_EQ(failure_code([&] { drives.files.open(2, "X", FileMode::append); }), code::file_already_open);
    // Several readers may share a file.
    drives.files.open(2, "IN.TXT", FileMode::input);
    drives.files.open(3, "in.txt", FileMode::input);
    // Each operation checks the mode its number was opened in: writing to input, reading from
    // output, and records from input all give bad_file_mode.
    EXPECT_EQ(failure_code([&] { drives.files.write(3, "no"); }), code::bad_file_mode);
    EXPECT_EQ(failure_code([&] { (void)drives.files.read_byte(1); }), code::bad_file_mode);
    EXPECT_EQ(failure_code([&] { (void)drives.files.get_record(2, 1); }), code::bad_file_mode);
    drives.files.close_all();
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(drives.files.is_open(n));
    // After `close_all`, every number counts as unopened, so using one gives bad_file_number
    // rather than bad_file_mode.
    EXPECT_EQ(failure_code([&] { drives.files.write(1, "closed"); }), code::bad_file_number);
    EXPECT_EQ(failure_code([&] { (void)drives.files.at_end(2); }), code::bad_file_number);
}

// --- Sequential files -------------------------------------------------------

TEST(SequentialFiles, OutputIsByteExactAndClosingAddsTheEndOfFileByte) {
    Drives drives;
    // The explicit length keeps the embedded zero byte. The data mixes commas, CR LF, quotes and
    // bytes above 127, all of which must pass through unchanged.
    const std::string bytes("D,1\r\n\"A\0B\"\r\n\xff\x80", 13);
    drives.files.open(1, "OUT.GRF", FileMode::output);
    drives.files.write(1, bytes);
    // Written bytes reach the disk at once, before any close or flush.
    EXPECT_EQ(drives.root.read_file('A', "OUT.GRF"), bytes) << "written bytes reach the file at once";
    drives.files.close(1);
    // Closing an output file adds exactly one end-of-file byte (26, 0x1a) after the data.
    EXPECT_EQ(drives.root.read_file('A', "OUT.GRF"), bytes + '\x1a');
}

TEST(SequentialFiles, OutputEmptiesAnExistingFile) {
    Drives drives;
    drives.root.put_file('A', "OLD.TXT", "old content");
    drives.files.open(1, "OLD.TXT", FileMode::output);
    drives.files.write(1, "new");
    drives.files.close(1);
    EXPECT_EQ(drives.root.read_file('A', "OLD.TXT"), "new\x1a");
}

// Append removes only a final 26 before writing, and closing adds one back. For example,
// "A\r\n\x1a" plus "B" gives "A\r\nB\x1a", while an inner 26 stays as data.
TEST(SequentialFiles, AppendContinuesOverTheFinalEndOfFileByte) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"A\r\n\x1a", "A\r\nB\x1a"},  // closed graph file: one end byte stays
        {"A\r\n", "A\r\nB\x1a"},      // no end byte yet
        {"A\x1aX", "A\x1aXB\x1a"},    // an inner 26 is data and stays
        {"", "B\x1a"},                // empty file
    };
    for (const auto& c : cases) {
        Drives drives;
        drives.root.put_file('A', "W.GRF", c.before);
        drives.files.open(1, "W.GRF", FileMode::append);
        drives.files.write(1, "B");
        drives.files.close(1);
        EXPECT_EQ(drives.root.read_file('A', "W.GRF"), c.after) << c.before;
    }
    Drives drives;
    // Append on a missing file creates it. With nothing written, closing leaves just the single
    // end byte.
    drives.files.open(1, "NEW.GRF", FileMode::append);  // a missing file is created
    drives.files.close(1);
    EXPECT_EQ(drives.root.read_file('A', "NEW.GRF"), "\x1a");
}

TEST(SequentialFiles, EndOfFileByteEndsReadingAndReadingOnFailsWith62) {
    const struct {
        // `content` is what is on disk, and `readable` is what reading should deliver before
        // at_end turns true.
        std::string content;
        std::string readable;
    } cases[] = {
        {"AB\x1a"
         "CD",
         "AB"},
        {"AB", "AB"},
        {"\x1a", ""},
        {"", ""},
        {std::string("\0\r\n", 3), std::string("\0\r\n", 3)},
        // Longer than what is read ahead at once.
        {std::string(10000, 'x') + "\x1a" + "y", std::string(10000, 'x')},
    };
    for (const auto& c : cases) {
        Drives drives;
        drives.root.put_file('A', "IN.TXT", c.content);
        drives.files.open(2, "IN.TXT", FileMode::input);
        EXPECT_EQ(drives.read_all(2), c.readable);
        EXPECT_TRUE(drives.files.at_end(2));
        // Once at_end is true, a further `read_byte` fails with input_past_end (62), both after a
        // 26 and at the true end of the file.
        EXPECT_EQ(failure_code([&] { (void)drives.files.read_byte(2); }), code::input_past_end);
        drives.files.close(2);
    }
}

TEST(SequentialFiles, MissingInputFileIs53) {
    Drives drives;
    // A failed input open leaves the number unopened, so it can be used again.
    EXPECT_EQ(failure_code([&] { drives.files.open(2, "NONE.GRF", FileMode::input); }), code::file_not_found);
    EXPECT_FALSE(drives.files.is_open(2));
}

TEST(SequentialFiles, FilesLeftOpenStayAsTheyAreOnDisk) {
    Drives drives;
    {
        // A second DosFiles on the same root is destroyed at the closing brace without closing
        // number 1. The flush pushes "partial" to disk, and no end byte is added afterwards.
        DosFiles files(drives.root.path());
        files.open(1, "CUT.GRF", FileMode::output);
        files.write(1, "partial");
        files.flush(1);
    }
    EXPECT_EQ(drives.root.read_file('A', "CUT.GRF"), "partial");
}

// --- Random files -----------------------------------------------------------

Record record_of(const std::string& text) {
    // Builds a zero-filled record with the text copied at its start. The text must not be longer
    // than a record, since `std::copy` does not check.
    Record record{};
    std::copy(text.begin(), text.end(), record.begin());
    return record;
}

// Record n sits at byte offset (n-1)*128, so record 2 starts at byte 128. Two records make 256
// bytes, and writing record 4 grows the file to 4*128 = 512.
TEST(RandomFiles, RecordsAre128BytesNumberedFromOne) {
    Drives drives;
    // Random mode creates the file when it is missing.
    drives.files.open(3, "DOVA.SYM", FileMode::random);  // created when missing
    drives.files.put_record(3, 2, record_of("second"));
    drives.files.put_record(3, 1, record_of("first"));
    EXPECT_EQ(drives.files.get_record(3, 2), record_of("second"));
    EXPECT_EQ(drives.files.get_record(3, 1), record_of("first"));
    // Reading past the end gives zeros and does not grow the file, as the 256-byte size after
    // close shows.
    EXPECT_EQ(drives.files.get_record(3, 9), Record{}) << "past the end reads as zeros";
    drives.files.close(3);
    const std::string on_disk = drives.root.read_file('A', "DOVA.SYM");
    ASSERT_EQ(on_disk.size(), 256u) << "no end-of-file byte after random records";
    EXPECT_EQ(on_disk.substr(128, 6), "second");

    drives.files.open(3, "DOVA.SYM", FileMode::random);
    EXPECT_EQ(drives.files.get_record(3, 1), record_of("first"));
    drives.files.put_record(3, 4, record_of("fourth"));
    EXPECT_EQ(drives.files.get_record(3, 3), Record{}) << "a gap reads as zeros";
    drives.files.close(3);
    // Closing a random file adds no end byte, so the size is exactly 4*128 = 512.
    EXPECT_EQ(drives.root.read_file('A', "DOVA.SYM").size(), 512u);
}

TEST(RandomFiles, RecordNumbersOutsideTheRangeFailWith63) {
    Drives drives;
    drives.files.open(3, "R.DAT", FileMode::random);
    EXPECT_EQ(failure_code([&] { (void)drives.files.get_record(3, 0); }), code::bad_record_number);
    EXPECT_EQ(failure_code([&] { drives.files.put_record(3, -1, Record{}); }), code::bad_record_number);
    // Record numbers start at 1, so 0 and -1 fail. 32768 lies past the top of the range and also
    // gives bad_record_number (63).
    EXPECT_EQ(failure_code([&] { drives.files.put_record(3, 32768, Record{}); }), code::bad_record_number);
    // Number 3 is open in random mode, so sequential writes to it are refused with bad_file_mode.
    EXPECT_EQ(failure_code([&] { drives.files.write(3, "x"); }), code::bad_file_mode);
}

TEST(RandomFiles, ReadOnlyFileCanBeReadButNotWritten) {
    Drives drives;
    drives.root.put_file('A', "LIB.SYM", std::string(128, 'L'));
    fs::permissions(drives.root.path() / "A" / "LIB.SYM", fs::perms::owner_read, fs::perm_options::replace);
    // If the file can still be opened for update, the process ignores permissions (for example
    // when run as root), and the test cannot show anything.
    if (FILE* probe = std::fopen((drives.root.path() / "A" / "LIB.SYM").c_str(), "r+b")) {
        std::fclose(probe);
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    // A random open still succeeds on a file that cannot be written. Only `put_record` then fails,
    // with disk_write_protect (70).
    drives.files.open(3, "LIB.SYM", FileMode::random);
    EXPECT_EQ(drives.files.get_record(3, 1), record_of(std::string(128, 'L')));
    EXPECT_EQ(failure_code([&] { drives.files.put_record(3, 1, Record{}); }), code::disk_write_protect);
}

// --- Rename and delete ------------------------------------------------------

TEST(RenameAndDelete, RenameMovesTheFileUnderItsNewName) {
    Drives drives;
    drives.root.put_file('B', "DOVAT.GRF", "work");
    // The source is found whatever its case, and the new name is stored in upper case, so
    // "house.grf" becomes HOUSE.GRF.
    drives.files.rename("B:DOVAT.GRF", "B:house.grf");
    EXPECT_FALSE(drives.files.exists("B:DOVAT.GRF"));
    EXPECT_EQ(drives.root.read_file('B', "HOUSE.GRF"), "work");
}

TEST(RenameAndDelete, Errors) {
    Drives drives;
    drives.root.put_file('A', "ONE", "1");
    drives.root.put_file('A', "TWO", "2");
    EXPECT_EQ(failure_code([&] { drives.files.rename("NONE", "THREE"); }), code::file_not_found);
    // The target "two" matches the existing TWO despite the case, so the rename fails with
    // file_already_exists instead of replacing it.
    EXPECT_EQ(failure_code([&] { drives.files.rename("ONE", "two"); }), code::file_already_exists);
    EXPECT_EQ(failure_code([&] { drives.files.rename("ONE", "../ONE"); }), code::bad_file_name);
    EXPECT_EQ(failure_code([&] { drives.files.remove("NONE"); }), code::file_not_found);
    EXPECT_EQ(failure_code([&] { drives.files.remove("A:..\\ONE"); }), code::bad_file_name);
    drives.files.open(1, "ONE", FileMode::append);
    // A file open under any number cannot be removed. Once it is closed, `remove` finds it even by
    // its lower-case name.
    EXPECT_EQ(failure_code([&] { drives.files.remove("ONE"); }), code::file_already_open);
    drives.files.close(1);
    drives.files.remove("one");
    EXPECT_FALSE(drives.files.exists("ONE"));
    EXPECT_EQ(drives.root.read_file('A', "TWO"), "2");
}

// --- Host failures ----------------------------------------------------------

TEST(HostFailures, MissingDriveFolderIsNotReady) {
    // Only the folder for drive A exists.
    testing::TempRoot root;
    fs::create_directories(root.path() / "A");
    DosFiles files(root.path());
    // A drive letter whose folder is missing gives disk_not_ready for opens and removes, while
    // `exists` simply answers false.
    EXPECT_EQ(failure_code([&] { files.open(1, "C:X.GRF", FileMode::output); }), code::disk_not_ready);
    EXPECT_EQ(failure_code([&] { files.remove("D:X"); }), code::disk_not_ready);
    EXPECT_FALSE(files.exists("B:X"));
}

TEST(HostFailures, WriteProtectedDriveIs70) {
    Drives drives;
    // B keeps read and search rights but loses write, so files can no longer be created inside it.
    fs::permissions(drives.root.path() / "B", fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    // If a file can still be created in B, folder permissions are not enforced, and the test
    // skips.
    if (FILE* probe = std::fopen((drives.root.path() / "B" / "PROBE").c_str(), "wb")) {
        std::fclose(probe);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_EQ(failure_code([&] { drives.files.open(1, "B:X.GRF", FileMode::output); }),
              code::disk_write_protect);
    // Gives the owner back full rights on B. Because EXPECT does not return on failure, this runs
    // either way.
    fs::permissions(drives.root.path() / "B", fs::perms::owner_all, fs::perm_options::replace);
}

// The host refuses to let the file grow: the file-size limit of the process
// stands in for a full disk.
TEST(HostFailures, FullDiskIs61) {
    Drives drives;
    drives.files.open(1, "FULL.TXT", FileMode::output);
    // Keeps the current file-size limit so it can be put back.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // A write over RLIMIT_FSIZE raises SIGXFSZ, which would end the process. Ignoring the signal
    // makes the write fail with an error instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // A 50-byte soft limit is passed by the 100-byte write below. Since writes reach disk at once,
    // the failure shows in `write` itself.
    small.rlim_cur = 50;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The code is only captured here. It is checked after the limit and the handler are restored,
    // so the rest of the run keeps normal limits.
    const int code = failure_code([&] { drives.files.write(1, std::string(100, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(code, code::disk_full);
}

// --- Names that are not regular files ----------------------------------------

// A name in a drive that is a link, a FIFO or a folder is never opened: a link
// is not followed for reading or for writing, and a FIFO nobody writes to does
// not make the open wait. Reading finds no file (53); writing cannot use the
// name (64). The file a link points at stays as it was.
TEST(NotRegularFiles, AreNeitherReadNorWritten) {
    // The four kinds of non-regular entry put at A:X.GRF, one per run.
    enum class Thing { link_to_file, dangling_link, fifo, folder };
    // Each operation has a label for the trace, the code it must fail with, and the call to make.
    struct Operation {
        const char* name;
        int expected_code;
        std::function<void(DosFiles&)> run;
    };
    const std::vector<Operation> operations = {
        {"input", code::file_not_found, [](DosFiles& f) { f.open(2, "X.GRF", FileMode::input); }},
        {"load", code::file_not_found, [](DosFiles& f) { (void)f.load_file("X.GRF", 100); }},
        {"output", code::bad_file_name, [](DosFiles& f) { f.open(1, "X.GRF", FileMode::output); }},
        {"append", code::bad_file_name, [](DosFiles& f) { f.open(1, "X.GRF", FileMode::append); }},
        {"random", code::bad_file_name, [](DosFiles& f) { f.open(3, "X.GRF", FileMode::random); }},
        {"save", code::bad_file_name, [](DosFiles& f) { f.save_file("X.GRF", "new"); }},
    };
    // Every thing is tried with every operation, each time on a fresh Drives, so no entry or open
    // number carries over.
    for (const Thing thing : {Thing::link_to_file, Thing::dangling_link, Thing::fifo, Thing::folder}) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(operation.name) + " of thing " +
                         std::to_string(static_cast<int>(thing)));
            Drives drives;
            const fs::path name = drives.root.path() / "A" / "X.GRF";
            // The link target lies in the root, outside every drive folder.
            const fs::path outside = drives.root.path() / "outside.txt";
            switch (thing) {
                case Thing::link_to_file:
                    // The link's target is created with known text, so any write through the link
                    // would show.
                    std::ofstream(outside) << "outside";
                    fs::create_symlink(outside, name);
                    break;
                case Thing::dangling_link:
                    fs::create_symlink(outside, name);
                    break;
                case Thing::fifo:
                    // Opening a FIFO for reading waits for a writer, so a hang here would mean the
                    // name was actually opened.
                    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
                    break;
                case Thing::folder:
                    fs::create_directory(name);
                    break;
            }
            EXPECT_EQ(failure_code([&] { operation.run(drives.files); }), operation.expected_code);
            // `exists` answers false for all four kinds, matching the "not found" given to
            // readers.
            EXPECT_FALSE(drives.files.exists("X.GRF"));
            if (thing == Thing::link_to_file) {
                std::ifstream in(outside);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside");
            } else {
                EXPECT_FALSE(fs::exists(outside));
            }
        }
    }
}

// A drive folder that is itself a link (drive B kept elsewhere) is a drive
// like any other.
TEST(NotRegularFiles, ADriveFolderThatIsALinkIsFollowed) {
    // Unlike links inside a drive, a drive folder that is a directory link is used as the drive.
    testing::TempRoot root;
    fs::create_directories(root.path() / "A");
    fs::create_directories(root.path() / "elsewhere");
    fs::create_directory_symlink(root.path() / "elsewhere", root.path() / "B");
    DosFiles files(root.path());
    files.open(1, "B:PIC.GRF", FileMode::output);
    files.write(1, "R5");
    files.close(1);
    EXPECT_TRUE(files.exists("B:PIC.GRF"));
    files.open(2, "B:PIC.GRF", FileMode::input);
    EXPECT_EQ(files.read_byte(2), 'R');
    // The file is stored as a regular file in the link's target folder.
    EXPECT_TRUE(fs::is_regular_file(root.path() / "elsewhere" / "PIC.GRF"));
}

}  // namespace
}  // namespace dova
