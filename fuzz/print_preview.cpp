// Feeds arbitrary bytes to the print preview as a printer byte stream (what
// the screen print sends, or anything a user hands `dova print-preview`).
// Streams it cannot follow are refused with one error; the memory it takes
// must not grow with the number of pages.
#include "graph/print_preview.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    try {
        for_each_printed_page(std::string_view(reinterpret_cast<const char*>(data), size),
                              [](const PrintedPage& page) { (void)page.dot(0, 0); });
    } catch (const PrinterStreamError&) {
    }
    return 0;
}
