/*
 * Flushes the stdio buffer, then fsyncs its descriptor; either failure returns false.
 */
#include "platform/posix/file_sync.h"

#include <unistd.h>

namespace dova {

bool sync_to_device(std::FILE* stream) {
    if (std::fflush(stream) != 0) return false;
    return ::fsync(::fileno(stream)) == 0;
}

}  // namespace dova
