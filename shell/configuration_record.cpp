/*
 * Reads and writes record 1 of the library file. Each call opens the file in random mode and
 * closes it when done. Reading fills the group table from 16-bit values at the start of the record
 * and takes the device settings from single bytes at offsets 80 to 84. Writing keeps the first 80
 * bytes and replaces the rest with the configuration text, padded with blanks.
 */
#include "shell/configuration_record.h"

#include <algorithm>
#include <cstdint>

namespace dova {

namespace {

// Byte offsets (from 0) in record 1.
constexpr std::size_t group_count_offset = 0;
// This equals drive_offset, so written text starts at the drive letter.
constexpr std::size_t kept_bytes = 80;
constexpr std::size_t drive_offset = 80;
constexpr std::size_t printer_offset = 81;
constexpr std::size_t joystick_offset = 82;
constexpr std::size_t light_pen_offset = 83;
constexpr std::size_t plotter_offset = 84;

Record read_record_1(DosFiles& files) {
    files.open(library_file_number, library_file_name, FileMode::random);
    Record record = files.get_record(library_file_number, configuration_record_number);
    return record;
}

// The group count is cut to the table's six entries; a negative count means none.
void load_group_table(ProgramState& state, const Record& record) {
    // The count sits at offset 0 and entry g at offset 2g. A count of 9 is cut to 6, and -3 gives
    // 0.
    const int count = std::clamp(record_int16(record, group_count_offset), 0, max_symbol_groups);
    // Clearing first leaves the slots beyond the count at zero instead of keeping values from an
    // earlier load.
    state.group_table.fill(0);
    state.group_table[0] = count;
    for (int g = 1; g <= count; ++g) {
        state.group_table[static_cast<std::size_t>(g)] =
            record_int16(record, static_cast<std::size_t>(2 * g));
    }
}

void set_if_yes(int& flag, char byte) {
    // Only "Y" changes the flag. Any other byte leaves its earlier value.
    if (byte == 'Y') flag = 1;
}

int plotter_type_of(char byte) {
    // '3' gives 3. A blank or any non-digit gives 0.
    return byte >= '0' && byte <= '9' ? byte - '0' : 0;
}

}  // namespace

void read_configuration(Machine& machine) {
    ProgramState& state = machine.state;
    const Record record = read_record_1(machine.files);

    load_group_table(state, record);
    // A drive byte of 'B' gives "B:".
    state.data_drive = std::string{record[drive_offset], ':'};
    set_if_yes(state.graphics_printer_flag, record[printer_offset]);
    set_if_yes(state.joystick_flag, record[joystick_offset]);
    set_if_yes(state.light_pen_flag, record[light_pen_offset]);
    // Light-pen events are only switched on here, never off.
    if (record[light_pen_offset] == 'Y') machine.input.light_pen_events(true);
    state.plotter_type = plotter_type_of(record[plotter_offset]);

    machine.files.close(library_file_number);
}

void write_configuration(Machine& machine, std::string_view configuration_text) {
    Record record = read_record_1(machine.files);
    std::fill(record.begin() + kept_bytes, record.end(), ' ');
    // The text is cut to the bytes after the kept part, which is 48 for a 128-byte record.
    const std::size_t length = std::min(configuration_text.size(), record.size() - kept_bytes);
    std::copy_n(configuration_text.begin(), length, record.begin() + kept_bytes);
    machine.files.put_record(library_file_number, configuration_record_number, record);
    machine.files.close(library_file_number);
}

}  // namespace dova
