// Feeds arbitrary bytes to the picture loader as a screen picture file, as
// the title picture and F3's files are read. Refusals with the system's error
// codes are fine; a read past the bytes or the graphics memory is not.
#include "platform/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_machine.h"
#include "platform/failure.h"

namespace {

const std::filesystem::path& root() {
    static const std::filesystem::path path = dova::fuzzing::make_root("picture");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    fuzzing::put_file(root() / "A" / "PIC.BAS", std::string_view(reinterpret_cast<const char*>(data), size));
    DosFiles files(root());
    GraphicsMemory memory{};
    try {
        load_picture(files, "PIC", memory);
    } catch (const Failure&) {
    }
    return 0;
}
