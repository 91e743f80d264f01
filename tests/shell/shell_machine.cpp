/*
 * Builds the shell tests' machine and the files its start-up reads. The beeper notes row 2 of
 * whichever display is active at each beep and can throw one chosen failure code. The machine's
 * constructor makes drive folders A to D under its temporary root before the file layer is built
 * over that root. The library file goes on drive A as a configuration record followed by one
 * record of filler, and the title picture is a graphics memory with a few known pixels, saved
 * through the program's picture writer.
 */
#include "tests/shell/shell_machine.h"

#include <algorithm>

#include "platform/picture_file.h"

namespace dova::testing {

void BeepRecorder::beep() {
    const TextGrid& grid = adapter_.monochrome_active() ? adapter_.monochrome : adapter_.colour.text;
    row2_at_beep.push_back(row_trimmed(grid, 2));
    if (fail_on_beep != 0) {
        const int code = fail_on_beep;
        // The code is cleared before the throw, so only this beep fails and later beeps, such as
        // any made while handling the failure, are just recorded.
        fail_on_beep = 0;
        throw Failure(code);
    }
}

static std::filesystem::path with_drives(const TempRoot& root) {
    for (char drive : {'A', 'B', 'C', 'D'}) {
        std::filesystem::create_directories(root.path() / std::string(1, drive));
    }
    return root.path();
}

// root is declared before files, so it exists when with_drives makes the folders that files is
// built over.
ShellMachine::ShellMachine() : files(with_drives(root)) {}

const TextGrid& ShellMachine::text() const {
    return adapter.monochrome_active() ? adapter.monochrome : adapter.colour.text;
}

// Writes the low byte first: 9 becomes bytes 9 and 0, and 0x0203 becomes 3 and 2.
static void put_int16(Record& record, std::size_t offset, int value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

Record configuration_record(const std::vector<int>& groups, std::string_view configuration) {
    Record record{};
    record.fill('\0');
    set_group_count(record, static_cast<int>(groups.size()));
    // Group g goes at offset 2(g+1), after the count at 0, so groups {3, 9} fill bytes 2 to 5.
    for (std::size_t g = 0; g < groups.size(); ++g)
        put_int16(record, 2 * (g + 1), groups[g]);
    // Bytes the program never reads but must keep.
    record[70] = 'K';
    record[79] = 'L';
    // Everything from byte 80 is blanked, then the configuration text overwrites the start of that
    // area.
    std::fill(record.begin() + 80, record.end(), ' ');
    std::copy(configuration.begin(), configuration.end(), record.begin() + 80);
    return record;
}

void set_group_count(Record& record, int count) {
    put_int16(record, 0, count);
}

void put_library_file(const TempRoot& root, const Record& record_1) {
    // Record 1 and one record of symbol data behind it.
    std::string bytes(record_1.begin(), record_1.end());
    bytes += std::string(record_size, 'S');
    root.put_file('A', "DOVA.SYM", bytes);
}

Record read_record_1(const TempRoot& root) {
    const std::string bytes = root.read_file('A', "DOVA.SYM");
    Record record{};
    // A file shorter than a record leaves the rest of the record zero.
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), record_size), record.begin());
    return record;
}

GraphicsMemory title_picture_memory() {
    GraphicsMemory memory{};
    set_pixel(memory, 0, 0, 3);
    set_pixel(memory, 0, 1, 2);
    set_pixel(memory, 319, 199, 1);
    // Draws a line of 120 pixels in colour 3 along row 100.
    for (int x = 100; x < 220; ++x)
        set_pixel(memory, x, 100, 3);
    return memory;
}

void put_title_picture(ShellMachine& shell) {
    save_picture(shell.files, "DOVA.PIC", title_picture_memory());
}

}  // namespace dova::testing
