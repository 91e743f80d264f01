// What tells one content of a host file from another without reading it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace dova {

// Device, inode, size and the times of the last change of content and of the
// file itself, to the nanosecond the file system keeps. Writing, truncating,
// replacing or renaming over the file changes at least one of them.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;

    bool operator==(const FileIdentity&) const = default;
};

// What a name in a folder stands for, a symbolic link at the last component
// not followed: nothing, a regular file (with its identity) or anything else.
struct NameLook {
    enum class Kind { missing, regular_file, other } kind = Kind::missing;
    FileIdentity identity;  // regular files only
};
NameLook look_up_name(const std::string& path);

// The identity of the file open as stream; nothing on failure.
std::optional<FileIdentity> stream_identity(std::FILE* stream);

// Whether the file last changed long enough before now that any later change
// shows in its identity, however coarse the file system's clock.
bool settled(const FileIdentity& identity);

}  // namespace dova
