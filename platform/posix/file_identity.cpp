#include "platform/posix/file_identity.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace dova {

namespace {

// Longer than the coarsest modification times kept by a file system in use
// (2 s on FAT) and than the tick of the kernel's file time clock.
constexpr std::int64_t settle_time_ns = 3'000'000'000;

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity identity_of(const struct stat& status) {
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                        static_cast<std::int64_t>(status.st_size), nanoseconds(status.st_mtim),
                        nanoseconds(status.st_ctim)};
}

}  // namespace

NameLook look_up_name(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return {};
    if (!S_ISREG(status.st_mode)) return {NameLook::Kind::other, {}};
    return {NameLook::Kind::regular_file, identity_of(status)};
}

std::optional<FileIdentity> stream_identity(std::FILE* stream) {
    struct stat status {};
    if (::fstat(::fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return identity_of(status);
}

bool settled(const FileIdentity& identity) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t last_change = std::max(identity.modified_ns, identity.changed_ns);
    return nanoseconds(now) - last_change > settle_time_ns;
}

}  // namespace dova
