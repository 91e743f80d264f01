// DOS files over host folders. Every name goes through parse_dos_name, so the
// host path is always ROOT/<drive>/<upper-case name>, or the existing file of
// that drive folder whose name matches it ignoring case. The upper-case name
// is looked up first, so the folder is read only for a name that is not
// there as such: the cost of an open does not grow with the drive's files.
//
// Small files read again and again (the library file, once for every symbol
// object of a drawing; the fonts) are read through FileSnapshots: while the
// host file keeps the identity it had, an open takes the kept bytes and makes
// no other call to the host.
//
// Only regular files are opened, never through a link at the last component
// and never with a wait (platform/posix/drive_file.h): a name that is a link,
// a FIFO, a device or a folder is not found when it is to be read and a bad
// file name when it is to be written. Sequential input files are read through
// a small buffer, so a file of any size takes the same memory; output goes to
// an unbuffered stream, so each write reaches the operating system at once.
#include "platform/dos_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/dos_name.h"
#include "platform/failure.h"
#include "platform/file_snapshots.h"
#include "platform/posix/drive_file.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/file_sync.h"
#include "platform/posix/folder_scan.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

constexpr int max_record_number = 32767;
constexpr std::size_t input_buffer_size = 4096;

// The failure code of a host error number; `otherwise` for all the rest.
int code_for_errno(int error_number, int otherwise) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return code::disk_full;
        case EACCES:
        case EPERM:
        case EROFS:
            return code::disk_write_protect;
        case ENOENT:
            return code::file_not_found;
        default:
            return otherwise;
    }
}

[[noreturn]] void fail_from_errno(int otherwise) {
    throw Failure(code_for_errno(errno, otherwise));
}

// A failed open: a name that is there but is no regular file is not found
// for reading and a name that cannot be used for writing.
[[noreturn]] void fail_to_open(DriveFileMode mode) {
    const bool reading = mode == DriveFileMode::read;
    if (not_a_regular_file(errno)) throw Failure(reading ? code::file_not_found : code::bad_file_name);
    fail_from_errno(reading ? code::file_not_found : code::device_io_error);
}

std::FILE* open_or_fail(const std::string& path, DriveFileMode mode) {
    std::FILE* stream = open_drive_file(path, mode);
    if (stream == nullptr) fail_to_open(mode);
    return stream;
}

// Whether the name is a regular file, a link not counting as one.
bool regular_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

void write_all(std::FILE* stream, std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || std::fflush(stream) != 0) {
        fail_from_errno(code::device_io_error);
    }
}

// The first max_bytes bytes of a file (all of a shorter one).
std::string read_start(const std::string& path, std::size_t max_bytes) {
    std::FILE* stream = open_or_fail(path, DriveFileMode::read);
    std::string bytes;
    char buffer[input_buffer_size];
    std::size_t got = 0;
    while (bytes.size() < max_bytes &&
           (got = std::fread(buffer, 1, std::min(sizeof buffer, max_bytes - bytes.size()), stream)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) throw Failure(code::device_io_error);
    return bytes;
}

// The whole of a file just opened, kept among the snapshots, when it is worth
// keeping; null otherwise, the stream left where it was.
FileBytes read_whole_if_kept(FileSnapshots& snapshots, std::FILE* stream, const std::string& path) {
    const std::optional<FileIdentity> identity = stream_identity(stream);
    if (!identity || !FileSnapshots::worth_keeping(*identity)) return nullptr;
    auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(identity->size), '\0');
    const bool whole = std::fread(bytes->data(), 1, bytes->size(), stream) == bytes->size() &&
                       std::fgetc(stream) == EOF && std::ferror(stream) == 0;
    if (!whole || stream_identity(stream) != identity) {
        // Changed while it was read: read it as any other file.
        std::clearerr(stream);
        if (std::fseek(stream, 0, SEEK_SET) != 0) fail_from_errno(code::device_io_error);
        return nullptr;
    }
    if (std::fseek(stream, 0, SEEK_SET) != 0) fail_from_errno(code::device_io_error);
    snapshots.keep(path, *identity, bytes);
    return bytes;
}

}  // namespace

struct DosFiles::OpenFile {
    FileMode mode;
    std::string path;  // host path
    std::FILE* stream = nullptr;
    bool read_only = false;    // a random file on a write-protected drive
    FileBytes records;         // random files: the whole file, until a record is written
    FileBytes source;          // input files read whole from a kept copy, read in place
    std::string input;         // other input files: the bytes read ahead
    std::size_t position = 0;  // next byte of input

    ~OpenFile() {
        if (stream != nullptr) std::fclose(stream);
    }

    // The bytes of an input file read ahead and not yet dropped.
    std::string_view ahead() const { return source ? std::string_view(*source) : std::string_view(input); }

    // Input files: true when a next byte is there, reading ahead as needed.
    bool has_input() {
        if (position < ahead().size()) return true;
        if (stream == nullptr) return false;  // read whole when opened
        input.resize(input_buffer_size);
        const std::size_t got = std::fread(input.data(), 1, input.size(), stream);
        input.resize(got);
        position = 0;
        if (std::ferror(stream) != 0) throw Failure(code::device_io_error);
        return got > 0;
    }

    // Append files: appending goes on over the end-of-file byte a closed
    // file ends with.
    void drop_final_end_of_file_byte() {
        if (std::fseek(stream, 0, SEEK_END) != 0) fail_from_errno(code::device_io_error);
        const long size = std::ftell(stream);
        if (size <= 0) return;
        if (std::fseek(stream, -1, SEEK_END) != 0) fail_from_errno(code::device_io_error);
        const int last = std::fgetc(stream);
        if (last == end_of_file_byte && !truncate_drive_file(stream, size - 1)) {
            fail_from_errno(code::device_io_error);
        }
        // Writing follows reading only after a positioning.
        if (std::fseek(stream, 0, SEEK_END) != 0) fail_from_errno(code::device_io_error);
    }
};

DosFiles::DosFiles(fs::path root, char current_drive)
    : root_(std::move(root)), current_drive_(current_drive), snapshots_(std::make_unique<FileSnapshots>()) {
    for (std::size_t drive = 0; drive < drive_folders_.size(); ++drive)
        drive_folders_[drive] = (root_ / std::string(1, static_cast<char>('A' + drive))).native();
}

// Open files are released without the closing end-of-file byte: a program that
// stops without closing leaves its files as they are on disk.
DosFiles::~DosFiles() = default;

// A host path and what stands there now.
struct DosFiles::HostName {
    std::string path;
    NameLook look;
};

// The host path is built as a plain string, ROOT/<drive> and the name: an
// open costs one lookup of the name and no more.
DosFiles::HostName DosFiles::resolve(std::string_view name) const {
    const auto dos_name = parse_dos_name(name, current_drive_);
    if (!dos_name) throw Failure(code::bad_file_name);
    const std::string& folder = drive_folders_[static_cast<std::size_t>(dos_name->drive - 'A')];
    std::string exact;
    exact.reserve(folder.size() + 1 + dos_name->file.size());
    exact.append(folder).append(1, '/').append(dos_name->file);
    NameLook look = look_up_name(exact);
    if (look.kind != NameLook::Kind::missing) return {std::move(exact), look};
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw Failure(code::disk_not_ready);
    if (const auto other_case = name_ignoring_case(folder, dos_name->file)) {
        std::string path = folder + '/' + *other_case;
        look = look_up_name(path);
        return {std::move(path), look};
    }
    return {std::move(exact), look};
}

fs::path DosFiles::host_path(std::string_view name) const {
    return resolve(name).path;
}

bool DosFiles::exists(std::string_view name) const {
    try {
        return regular_file(host_path(name));
    } catch (const Failure&) {
        return false;
    }
}

DosFiles::OpenFile& DosFiles::opened(int number) {
    if (number < 1 || number > max_file_number || !files_[static_cast<std::size_t>(number)]) {
        throw Failure(code::bad_file_number);
    }
    return *files_[static_cast<std::size_t>(number)];
}

bool DosFiles::is_open(int number) const {
    return number >= 1 && number <= max_file_number && files_[static_cast<std::size_t>(number)] != nullptr;
}

// Whether another file number holds the same file in a way that conflicts with
// opening it in `mode`: only several readers may share a file.
bool DosFiles::open_elsewhere(const std::string& path, int number, FileMode mode) const {
    for (int other = 1; other <= max_file_number; ++other) {
        const auto& file = files_[static_cast<std::size_t>(other)];
        if (other == number || !file || file->path != path) continue;
        if (mode != FileMode::input || file->mode != FileMode::input) return true;
    }
    return false;
}

void DosFiles::open(int number, std::string_view name, FileMode mode) {
    if (number < 1 || number > max_file_number) throw Failure(code::bad_file_number);
    if (files_[static_cast<std::size_t>(number)]) throw Failure(code::file_already_open);
    const HostName host = resolve(name);
    const std::string& path = host.path;
    if (open_elsewhere(path, number, mode)) throw Failure(code::file_already_open);
    const bool regular = host.look.kind == NameLook::Kind::regular_file;
    const FileBytes kept = regular ? snapshots_->find(path, host.look.identity) : nullptr;

    auto file = std::make_unique<OpenFile>();
    file->mode = mode;
    file->path = path;
    switch (mode) {
        case FileMode::input:
            if (kept) {
                file->source = kept;
                break;
            }
            file->stream = open_or_fail(path, DriveFileMode::read);
            if (const FileBytes whole = read_whole_if_kept(*snapshots_, file->stream, path)) {
                file->source = whole;
                std::fclose(file->stream);
                file->stream = nullptr;
            }
            break;
        case FileMode::output:
            file->stream = open_or_fail(path, DriveFileMode::write);
            break;
        case FileMode::append:
            file->stream = open_or_fail(path, DriveFileMode::append);
            file->drop_final_end_of_file_byte();
            break;
        case FileMode::random:
            if (kept) {
                // The stream is opened when a record is written.
                file->records = kept;
                break;
            }
            file->stream = open_drive_file(path, DriveFileMode::update);
            if (file->stream == nullptr && errno == ENOENT) {
                // Opening a random file that is not there creates it.
                file->stream = open_drive_file(path, DriveFileMode::create_update);
            } else if (file->stream == nullptr && (errno == EACCES || errno == EROFS)) {
                // Records of a write-protected file can still be read.
                file->stream = open_drive_file(path, DriveFileMode::read);
                file->read_only = true;
            }
            if (file->stream == nullptr) fail_to_open(DriveFileMode::update);
            file->records = read_whole_if_kept(*snapshots_, file->stream, path);
            break;
    }
    if (mode == FileMode::output || mode == FileMode::append) std::setvbuf(file->stream, nullptr, _IONBF, 0);
    files_[static_cast<std::size_t>(number)] = std::move(file);
}

void DosFiles::close(int number) {
    if (!is_open(number)) return;
    cursors_[static_cast<std::size_t>(number)] = {};
    auto file = std::move(files_[static_cast<std::size_t>(number)]);
    if (file->mode == FileMode::output || file->mode == FileMode::append) {
        write_all(file->stream, std::string_view(&end_of_file_byte, 1));
    }
    if (file->stream == nullptr) return;
    const bool closed = std::fclose(file->stream) == 0;
    file->stream = nullptr;
    if (!closed) fail_from_errno(code::device_io_error);
}

void DosFiles::close_all() {
    for (int number = 1; number <= max_file_number; ++number)
        close(number);
}

FileBytes DosFiles::input_source(int number) const {
    if (!is_open(number)) return nullptr;
    return files_[static_cast<std::size_t>(number)]->source;
}

FileBytes DosFiles::random_source(int number) const {
    if (!is_open(number)) return nullptr;
    const OpenFile& file = *files_[static_cast<std::size_t>(number)];
    return file.mode == FileMode::random ? file.records : nullptr;
}

// An input file for the slow paths, its position taken back from the cursor.
DosFiles::OpenFile& DosFiles::input_file(int number) {
    OpenFile& file = opened(number);
    if (file.mode != FileMode::input) throw Failure(code::bad_file_mode);
    InputCursor& cursor = cursors_[static_cast<std::size_t>(number)];
    if (cursor.next != nullptr) file.position = static_cast<std::size_t>(cursor.next - file.ahead().data());
    cursor = {};
    return file;
}

void DosFiles::resume_cursor(int number, const OpenFile& file) {
    const std::string_view ahead = file.ahead();
    const char* next = ahead.data() + file.position;
    const char* end = ahead.data() + ahead.size();
    cursors_[static_cast<std::size_t>(number)] = {next, std::find(next, end, end_of_file_byte)};
}

bool DosFiles::at_end_slowly(int number) {
    OpenFile& file = input_file(number);
    const bool ended = !file.has_input() || file.ahead()[file.position] == end_of_file_byte;
    resume_cursor(number, file);
    return ended;
}

char DosFiles::peek_byte_slowly(int number) {
    if (at_end_slowly(number)) throw Failure(code::input_past_end);
    return *cursors_[static_cast<std::size_t>(number)].next;
}

char DosFiles::read_byte_slowly(int number) {
    const char byte = peek_byte_slowly(number);
    ++cursors_[static_cast<std::size_t>(number)].next;
    return byte;
}

void DosFiles::write(int number, std::string_view bytes) {
    OpenFile& file = opened(number);
    if (file.mode != FileMode::output && file.mode != FileMode::append) throw Failure(code::bad_file_mode);
    write_all(file.stream, bytes);
}

void DosFiles::flush(int number) {
    OpenFile& file = opened(number);
    if (file.stream != nullptr && !file.read_only && !sync_to_device(file.stream)) {
        fail_from_errno(code::device_io_error);
    }
}

Record DosFiles::get_record(int number, int record_number) {
    OpenFile& file = opened(number);
    if (file.mode != FileMode::random) throw Failure(code::bad_file_mode);
    if (record_number < 1 || record_number > max_record_number) throw Failure(code::bad_record_number);
    Record record{};
    if (file.records) {
        // A record past the end reads as zeros, as from the file itself.
        const auto offset = static_cast<std::size_t>(record_number - 1) * record_size;
        if (offset < file.records->size()) {
            file.records->copy(record.data(),
                               std::min<std::size_t>(record_size, file.records->size() - offset), offset);
        }
        return record;
    }
    if (std::fseek(file.stream, static_cast<long>(record_number - 1) * record_size, SEEK_SET) != 0) {
        fail_from_errno(code::device_io_error);
    }
    std::fread(record.data(), 1, record.size(), file.stream);
    if (std::ferror(file.stream) != 0) throw Failure(code::device_io_error);
    std::clearerr(file.stream);
    return record;
}

// A random file read from its snapshot gets its stream when a record is
// written; from then on its records come from the file.
void DosFiles::write_records_to_file(OpenFile& file) {
    file.records.reset();
    snapshots_->forget(file.path);
    if (file.stream != nullptr) return;
    file.stream = open_drive_file(file.path, DriveFileMode::update);
    if (file.stream == nullptr && (errno == EACCES || errno == EROFS)) {
        file.stream = open_drive_file(file.path, DriveFileMode::read);
        file.read_only = true;
    }
    if (file.stream == nullptr) fail_to_open(DriveFileMode::update);
}

void DosFiles::put_record(int number, int record_number, const Record& record) {
    OpenFile& file = opened(number);
    if (file.mode != FileMode::random) throw Failure(code::bad_file_mode);
    if (record_number < 1 || record_number > max_record_number) throw Failure(code::bad_record_number);
    if (file.records) write_records_to_file(file);
    if (file.read_only) throw Failure(code::disk_write_protect);
    if (std::fseek(file.stream, static_cast<long>(record_number - 1) * record_size, SEEK_SET) != 0) {
        fail_from_errno(code::device_io_error);
    }
    write_all(file.stream, std::string_view(record.data(), record.size()));
}

void DosFiles::save_file(std::string_view name, std::string_view bytes) {
    const std::string path = resolve(name).path;
    if (open_elsewhere(path, 0, FileMode::output)) throw Failure(code::file_already_open);
    std::FILE* stream = open_or_fail(path, DriveFileMode::write);
    try {
        write_all(stream, bytes);
    } catch (...) {
        std::fclose(stream);
        throw;
    }
    if (std::fclose(stream) != 0) fail_from_errno(code::device_io_error);
}

std::string DosFiles::load_file(std::string_view name, std::size_t max_bytes) const {
    return read_start(resolve(name).path, max_bytes);
}

void DosFiles::rename(std::string_view old_name, std::string_view new_name) {
    const fs::path from = host_path(old_name);
    const fs::path to = host_path(new_name);
    std::error_code error;
    if (!regular_file(from)) throw Failure(code::file_not_found);
    // A new name that differs only in case names the same file.
    if (fs::exists(to, error) && !fs::equivalent(from, to, error)) throw Failure(code::file_already_exists);
    const auto dos_name = parse_dos_name(new_name, current_drive_);
    const fs::path target = to.parent_path() / dos_name->file;
    fs::rename(from, target, error);
    if (error) throw Failure(code_for_errno(error.value(), code::device_io_error));
}

void DosFiles::remove(std::string_view name) {
    const std::string path = resolve(name).path;
    std::error_code error;
    if (!regular_file(path)) throw Failure(code::file_not_found);
    for (const auto& file : files_) {
        if (file && file->path == path) throw Failure(code::file_already_open);
    }
    fs::remove(path, error);
    if (error) throw Failure(code_for_errno(error.value(), code::device_io_error));
}

}  // namespace dova
