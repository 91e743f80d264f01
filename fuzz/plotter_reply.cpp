// Feeds arbitrary bytes from a plotter to the link's reply reader and both
// block handshakes, and sends them to the virtual plotter. Odd replies must
// give items or end the reads when the bytes run out, never crash.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/virtual_plotter/plotter_model.h"
#include "plotter/plotter_link.h"

namespace {

struct BytesRunOut {};

// A port whose plotter says exactly the fuzzer's bytes, then falls silent.
struct ScriptedPort : dova::SerialPort {
    std::deque<char> replies;
    bool open_now = false;
    void open(std::string_view) override { open_now = true; }
    void write(std::string_view) override {}
    char read_byte() override {
        if (replies.empty()) throw BytesRunOut{};
        const char c = replies.front();
        replies.pop_front();
        return c;
    }
    void close() override { open_now = false; }
    bool is_open() const override { return open_now; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const int type = size > 0 ? 1 + data[0] % 3 : 1;

    ScriptedPort port;
    port.replies.assign(input.begin(), input.end());
    PlotterLink link(port, type, [](const Failure&) {});
    try {
        link.open();
        for (;;) {
            for (const std::string& item : link.read_items(3)) {
                if (item.size() > max_reply_item_length) __builtin_trap();
            }
            link.hpgl_handshake();
            link.type2_handshake();
        }
    } catch (const BytesRunOut&) {
    }

    PlotterModel plotter;
    plotter.receive(input);
    plotter.drawing();
    return 0;
}
