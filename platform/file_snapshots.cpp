/*
 * Keeps whole-file copies keyed by host path, each tied to the identity seen when it was read.
 * find returns a copy only on an exact identity match. keep replaces any older entry for the path
 * and keeps a running byte total against max_total_size.
 */
#include "platform/file_snapshots.h"

namespace dova {

FileBytes FileSnapshots::find(std::string_view path, const FileIdentity& identity) const {
    const auto found = kept_.find(path);
    // A stale identity yields null rather than old bytes. The stale entry stays until keep or
    // forget replaces it.
    if (found == kept_.end() || !(found->second.identity == identity)) return nullptr;
    return found->second.bytes;
}

bool FileSnapshots::worth_keeping(const FileIdentity& identity) {
    return identity.size >= 0 && static_cast<std::size_t>(identity.size) <= max_file_size &&
           settled(identity);
}

void FileSnapshots::keep(std::string_view path, const FileIdentity& identity, const FileBytes& bytes) {
    forget(path);
    // Bytes whose length differs from the identity's size are not the whole file, so they are not
    // kept.
    if (!bytes || !worth_keeping(identity) || bytes->size() != static_cast<std::size_t>(identity.size))
        return;
    // Past the bound everything goes: the files DOVA reads again are few.
    if (total_size_ + bytes->size() > max_total_size) {
        kept_.clear();
        total_size_ = 0;
    }
    total_size_ += bytes->size();
    kept_.insert_or_assign(std::string(path), Snapshot{identity, bytes});
}

void FileSnapshots::forget(std::string_view path) {
    const auto found = kept_.find(path);
    if (found == kept_.end()) return;
    // total_size_ stays equal to the sum of the kept sizes. keep stores only non-null bytes, so
    // this dereference holds.
    total_size_ -= found->second.bytes->size();
    kept_.erase(found);
}

}  // namespace dova
