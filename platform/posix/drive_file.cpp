/*
 * Opens the host files behind DOS drives as stdio streams, and truncates them. The open fails on a
 * final symbolic link and is non-blocking, so a FIFO cannot stall it. fstat then rejects anything
 * but a regular file. After that the non-blocking flag is cleared and fdopen wraps the descriptor
 * in the matching stdio mode.
 */
#include "platform/posix/drive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dova {

namespace {

struct OpenFlags {
    int flags;
    const char* stream_mode;
};

OpenFlags flags_of(DriveFileMode mode) {
    switch (mode) {
        case DriveFileMode::read:
            return {O_RDONLY, "rb"};
        case DriveFileMode::write:
            return {O_WRONLY | O_CREAT | O_TRUNC, "wb"};
        case DriveFileMode::append:
            return {O_RDWR | O_CREAT | O_APPEND, "a+b"};
        case DriveFileMode::update:
            return {O_RDWR, "r+b"};
        case DriveFileMode::create_update:
            return {O_RDWR | O_CREAT | O_TRUNC, "w+b"};
    }
    // Reached only for a value outside the enumerators, which is opened read-only.
    return {O_RDONLY, "rb"};
}

constexpr mode_t new_file_permissions = 0666;  // narrowed by the umask

}  // namespace

std::FILE* open_drive_file(const std::filesystem::path& path, DriveFileMode mode) {
    const OpenFlags open_flags = flags_of(mode);
    const int fd =
        ::open(path.c_str(), open_flags.flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, new_file_permissions);
    if (fd < 0) return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // errno is saved across close so the caller sees the fstat failure.
        const int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        // ENODEV is one of the values not_a_regular_file accepts.
        errno = ENODEV;
        return nullptr;
    }
    // A regular file never waits; reads and writes go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, open_flags.stream_mode);
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return stream;
}

bool not_a_regular_file(int error_number) {
    return error_number == ELOOP || error_number == ENODEV || error_number == ENXIO || error_number == EISDIR;
}

bool truncate_drive_file(std::FILE* stream, long length) {
    // Buffered writes reach the file before it is cut to length.
    if (std::fflush(stream) != 0) return false;
    return ::ftruncate(::fileno(stream), static_cast<off_t>(length)) == 0;
}

}  // namespace dova
