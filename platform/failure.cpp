/*
 * Turns error codes and places into text. error_message searches the code table one entry at a
 * time, and place_name gives each Place its English name. The Failure constructor builds its
 * what() text from the message and the code, and keeps both the code and the place for the error
 * trap.
 */
#include "platform/failure.h"

#include <string>

namespace dova {

namespace {

struct CodeMessage {
    int code;
    const char* message;
};

// Entries can be in any order because the search is linear; if a code appeared twice, the first
// entry would win.
constexpr CodeMessage standard_messages[] = {
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {24, "Device Timeout"},
    {25, "Device Fault"},
    {27, "Out of Paper"},
    {52, "Bad file number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O Error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device Unavailable"},
    {69, "Communication buffer overflow"},
    {70, "Disk Write Protect"},
    {71, "Disk not Ready"},
    {72, "Disk Media Error"},
};

}  // namespace

const char* error_message(int error_code) {
    for (const auto& entry : standard_messages) {
        if (entry.code == error_code) return entry.message;
    }
    // Any code not in the table, such as 1 or 73, gets this text.
    return "Unprintable error";
}

const char* place_name(Place place) {
    switch (place) {
        case Place::anywhere:
            return "program";
        case Place::library_check:
            return "library check";
        case Place::editor_start_rename:
            return "editor-start rename";
        case Place::recovery_open:
            return "recovery open";
        case Place::object_read:
            return "object read";
        case Place::first_write:
            return "first write";
        case Place::input_file_open:
            return "input file open";
        case Place::end_of_run_rename:
            return "end-of-run rename";
        case Place::picture_save:
            return "picture save";
        case Place::edit_cleanup:
            return "EDIT cleanup";
        case Place::list_open:
            return "list open";
        case Place::listed_file_open:
            return "listed file open";
        case Place::plot_next_file:
            return "plot next file";
        case Place::type2_handshake:
            return "type-2 handshake";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to Place; it gets
    // the same name as anywhere.
    return "program";
}

// For example, Failure(53) gives the text "File not found (code 53)". Its place stays anywhere
// until at_place sets it.
Failure::Failure(int error_code, Place place)
    : std::runtime_error(std::string(error_message(error_code)) + " (code " + std::to_string(error_code) +
                         ")"),
      code_(error_code),
      place_(place) {}

}  // namespace dova
