// Feeds arbitrary bytes to the key-script parser, then plays the steps of an
// accepted script to the headless input devices (with the idle polls before
// each step left out, since a script may ask for two thousand million).
// Malformed scripts are refused with one line; nothing else may happen.
#include "platform/headless/key_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/headless/headless_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    std::vector<ScriptStep> steps;
    try {
        steps = parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const KeyScriptError& error) {
        if (std::string_view(error.what()).find('\n') != std::string_view::npos) __builtin_trap();
        return 0;
    }
    if (steps.empty() || steps.back().kind != ScriptStep::Kind::end) __builtin_trap();
    for (ScriptStep& step : steps) {
        if (step.empty_polls_before < 0) __builtin_trap();
        step.empty_polls_before = 0;
    }
    HeadlessInput input(steps);
    input.light_pen_events(true);
    try {
        for (std::size_t i = 0; i < 2 * steps.size() + 2; ++i) {
            input.read_key();
            input.light_pen_query();
            input.break_requested();
        }
    } catch (const ProgramEnd&) {
    }
    return 0;
}
