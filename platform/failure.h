// Failures of file, device, arithmetic and drawing operations.
//
// Every failure is a Failure exception carrying a numeric error code and the
// place (the guarded operation) where it happened. Only the error trap in
// shell/error_trap decides what a failure means; code that runs a guarded
// operation names its place with at_place().
#pragma once

#include <stdexcept>
#include <string>

namespace dova {

// Error codes of the file, device and arithmetic operations.
namespace code {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int subscript_out_of_range = 9;
inline constexpr int division_by_zero = 11;
inline constexpr int type_mismatch = 13;
inline constexpr int out_of_string_space = 14;
inline constexpr int device_timeout = 24;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int bad_file_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;
inline constexpr int file_already_open = 55;
inline constexpr int device_io_error = 57;
inline constexpr int file_already_exists = 58;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int device_unavailable = 68;
inline constexpr int communication_buffer_overflow = 69;
inline constexpr int disk_write_protect = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int disk_media_error = 72;
}  // namespace code

// The guarded operations the error trap tells apart.
enum class Place {
    anywhere,
    library_check,        // opening DOVA.SYM only to see whether it exists
    editor_start_rename,  // working file -> recovery file
    recovery_open,        // opening the recovery file
    object_read,          // header and paint-point lines of a graph object
    first_write,          // creating the working file before the first object
    input_file_open,      // the input graph file prompt
    end_of_run_rename,    // working file -> the user's graph file
    picture_save,         // F3 screen picture
    edit_cleanup,         // deleting DOVAX.GRF after an edit
    list_open,            // opening a graph list file (.GFL)
    listed_file_open,     // opening a graph file for display
    plot_next_file,       // opening the next graph file of a plot job
    type2_handshake,      // enquiry/reply of the type-2 block handshake
};

// A short English name of a place, shown in the fatal report.
const char* place_name(Place place);

// The standard message of an error code ("Unprintable error" for unknown codes).
const char* error_message(int error_code);

class Failure : public std::runtime_error {
public:
    explicit Failure(int error_code, Place place = Place::anywhere);

    int code() const { return code_; }
    Place place() const { return place_; }
    void set_place(Place place) { place_ = place; }

private:
    int code_;
    Place place_;
};

// Runs op; a failure raised inside it without a place of its own is given `place`.
template <class Op>
decltype(auto) at_place(Place place, Op&& op) {
    try {
        return op();
    } catch (Failure& failure) {
        if (failure.place() == Place::anywhere) failure.set_place(place);
        throw;
    }
}

// Thrown to end the program without an error: the user quit, the window was
// closed, a key script ran out or the program was asked to end by a signal
// (Ctrl+C, SIGTERM); each behaves like a power cut: files stay exactly as
// they are on disk. Not a failure; the error trap never sees it.
struct ProgramEnd {
    enum class Reason { user_quit, window_closed, script_finished, signalled } reason;
};

}  // namespace dova
