// Pushing a stream's data through to the storage device.
#pragma once

#include <cstdio>

namespace dova {

// Flushes the stream's buffer to the operating system and waits until the
// system has written the file to its device. False on failure (errno set).
bool sync_to_device(std::FILE* stream);

}  // namespace dova
