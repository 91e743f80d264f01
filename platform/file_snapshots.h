// Copies of small files that DOVA reads again and again (the library file for
// every symbol object, the fonts for the texts), each kept with the identity
// the file had when it was read. A copy is handed out only while the file
// still has that identity, and only files that had settled when they were
// read are kept, so a change made later, by DOVA or by anyone else, always
// shows: the file is read again.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/file_identity.h"

namespace dova {

using FileBytes = std::shared_ptr<const std::string>;

class FileSnapshots {
public:
    static constexpr std::size_t max_file_size = 64 * 1024;
    static constexpr std::size_t max_total_size = 1024 * 1024;

    // The bytes kept for the host path when the file still has this identity, else null.
    FileBytes find(std::string_view path, const FileIdentity& identity) const;

    // Keeps the bytes read from a file of this identity when it is worth
    // keeping (worth_keeping) and they are the whole file.
    void keep(std::string_view path, const FileIdentity& identity, const FileBytes& bytes);

    void forget(std::string_view path);

    // Small enough, and settled, so that its identity tells its content.
    static bool worth_keeping(const FileIdentity& identity);

private:
    struct Snapshot {
        FileIdentity identity;
        FileBytes bytes;
    };
    std::map<std::string, Snapshot, std::less<>> kept_;  // by host path
    std::size_t total_size_ = 0;
};

}  // namespace dova
