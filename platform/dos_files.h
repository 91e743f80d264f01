// DOS-style files on drives A to D, each drive a folder ROOT/A .. ROOT/D.
//
// Names are "[D:]NAME[.EXT]" with 1-8 name and 0-3 extension characters,
// case-insensitive and kept upper-case on disk; anything else (separators,
// "..", blanks, control characters) is code 64, so no name reaches outside its
// drive's folder. Only regular files are opened: a name that is a symbolic
// link, a FIFO, a device or a folder is code 53 when read and 64 when written. Files are opened under a file
// number 1..3 for sequential input, output or append, or as random-access files of 128-byte records. Failures
// throw Failure with the DOS error code:
//   53 not found, 54 bad file mode, 55 already open, 58 exists (rename),
//   61 disk full, 62 input past end, 63 bad record number, 64 bad file name,
//   70 write protected, 71 drive not ready.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace dova {

class FileSnapshots;

enum class FileMode { input, output, append, random };

inline constexpr int record_size = 128;
using Record = std::array<char, record_size>;
inline constexpr int max_file_number = 3;
inline constexpr char end_of_file_byte = 26;

// The little-endian signed 16-bit integer at a byte offset of a record.
inline int record_int16(const Record& record, std::size_t offset) {
    const auto low = static_cast<unsigned char>(record[offset]);
    const auto high = static_cast<unsigned char>(record[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

class DosFiles {
public:
    // root holds the drive folders; current_drive is the drive of names without "X:".
    explicit DosFiles(std::filesystem::path root, char current_drive = 'A');
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    void open(int number, std::string_view name, FileMode mode);
    void close(int number);
    void close_all();
    bool is_open(int number) const;

    // Sequential input. read_byte returns the next byte; the end-of-file byte 26
    // or the physical end makes at_end() true, and reading past it is code 62.
    bool at_end(int number) {
        const InputCursor* cursor = input_cursor(number);
        return cursor != nullptr && cursor->next != cursor->end ? false : at_end_slowly(number);
    }
    char read_byte(int number) {
        InputCursor* cursor = input_cursor(number);
        return cursor != nullptr && cursor->next != cursor->end ? *cursor->next++ : read_byte_slowly(number);
    }
    // The kept copy of a small file read again and again (see FileSnapshots)
    // that the input file open under number is read from; null when it is
    // read from the file itself. Equal copies mean equal bytes.
    std::shared_ptr<const std::string> input_source(int number) const;
    // Likewise the kept copy the random file open under number takes its
    // records from; null once a record has been written to it.
    std::shared_ptr<const std::string> random_source(int number) const;

    // The bytes read_byte would return next without a call (those read ahead,
    // up to any end-of-file byte); empty when there are none at the moment.
    std::string_view readable(int number) const {
        if (number < 1 || number > max_file_number) return {};
        const InputCursor& cursor = cursors_[static_cast<std::size_t>(number)];
        if (cursor.next == nullptr) return {};
        return {cursor.next, static_cast<std::size_t>(cursor.end - cursor.next)};
    }
    // Takes the first count bytes of readable(number) as read.
    void take_readable(int number, std::size_t count) {
        cursors_[static_cast<std::size_t>(number)].next += count;
    }

    // The byte read_byte would return next, left unread (code 62 at the end).
    char peek_byte(int number) {
        const InputCursor* cursor = input_cursor(number);
        return cursor != nullptr && cursor->next != cursor->end ? *cursor->next : peek_byte_slowly(number);
    }

    // Sequential output and append: bytes exactly as given. Closing such a file
    // writes the end-of-file byte 26; appending starts over a final byte 26.
    // Files still open when the DosFiles goes are left as they are on disk.
    void write(int number, std::string_view bytes);
    // Makes everything written to the file so far survive a killed process.
    void flush(int number);

    // Random access, records numbered from 1. A record past the end reads as zeros.
    Record get_record(int number, int record_number);
    void put_record(int number, int record_number, const Record& record);

    // A whole file at once, outside the file numbers, bytes exactly as given
    // (nothing added on closing): memory-image files such as screen pictures.
    void save_file(std::string_view name, std::string_view bytes);  // replaces an existing file
    // The first max_bytes bytes (all of a shorter file); 53 when missing.
    std::string load_file(std::string_view name, std::size_t max_bytes) const;

    void rename(std::string_view old_name, std::string_view new_name);  // 53, 58
    void remove(std::string_view name);                                 // 53; 55 while open
    bool exists(std::string_view name) const;

    // Host path of a DOS name (checked as above); for tools and tests.
    std::filesystem::path host_path(std::string_view name) const;
    const std::filesystem::path& root() const { return root_; }

private:
    // The bytes of an input file read ahead and not yet taken, up to any
    // end-of-file byte among them: the common case of reading, served here
    // without a call. Empty for every other file; the slow paths take over
    // when it runs out.
    struct InputCursor {
        const char* next = nullptr;
        const char* end = nullptr;
    };
    InputCursor* input_cursor(int number) {
        return number >= 1 && number <= max_file_number ? &cursors_[static_cast<std::size_t>(number)]
                                                        : nullptr;
    }
    bool at_end_slowly(int number);
    char read_byte_slowly(int number);
    char peek_byte_slowly(int number);

    struct OpenFile;
    OpenFile& input_file(int number);
    void resume_cursor(int number, const OpenFile& file);
    struct HostName;
    HostName resolve(std::string_view name) const;
    void write_records_to_file(OpenFile& file);
    OpenFile& opened(int number);  // 52 unless open
    bool open_elsewhere(const std::string& path, int number, FileMode mode) const;
    std::filesystem::path root_;
    std::array<std::string, 4> drive_folders_;  // host paths of the folders of drives A..D
    char current_drive_;
    std::array<std::unique_ptr<OpenFile>, max_file_number + 1> files_;
    std::array<InputCursor, max_file_number + 1> cursors_{};
    std::unique_ptr<FileSnapshots> snapshots_;  // small files read again and again
};

}  // namespace dova
