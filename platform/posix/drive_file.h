// Opening host files inside the drive folders. A name is opened only when it
// is a regular file: a symbolic link at the last component is never followed,
// and the open never waits, so a FIFO or a device named like a file is refused
// at once instead of blocking. A drive folder that is itself a link is
// followed like any folder on the way.
#pragma once

#include <cstdio>
#include <filesystem>

namespace dova {

enum class DriveFileMode {
    read,           // an existing file, read ("rb")
    write,          // created or emptied, written ("wb")
    append,         // created when missing, read anywhere and written at its end ("a+b")
    update,         // an existing file, read and written ("r+b")
    create_update,  // created or emptied, read and written ("w+b")
};

// The open stream, or nullptr with errno set: ELOOP for a link, ENODEV for
// anything else that is not a regular file, ENXIO for a FIFO nobody reads,
// EISDIR for a folder opened for writing.
std::FILE* open_drive_file(const std::filesystem::path& path, DriveFileMode mode);

// True when the error number of a failed open_drive_file says that the name
// is there but is no regular file.
bool not_a_regular_file(int error_number);

// Cuts the file open as stream to length bytes; false on failure (errno set).
bool truncate_drive_file(std::FILE* stream, long length);

}  // namespace dova
