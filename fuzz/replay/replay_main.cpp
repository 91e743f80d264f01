// Runs a fuzz target without libFuzzer, as a test: every file under the
// folders given (the target's seed corpus and every input that once made it
// fail) goes through LLVMFuzzerTestOneInput once, in name order. An input
// that takes longer than the limit is named and the run aborted, so a hang
// fails the test instead of holding it up; a crash or sanitizer report fails
// it as it would the fuzzer.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

constexpr auto time_limit = std::chrono::seconds(60);  // generous: the test build runs under sanitizers

std::vector<fs::path> inputs_under(const std::vector<fs::path>& folders) {
    std::vector<fs::path> inputs;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<fs::path> inputs = inputs_under(std::vector<fs::path>(argv + 1, argv + argc));
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    std::atomic<int> current{-1};
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        int watched = -1;
        auto started = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const int now = current;
            if (now != watched) {
                watched = now;
                started = std::chrono::steady_clock::now();
            } else if (now >= 0 && std::chrono::steady_clock::now() - started > time_limit) {
                std::fprintf(stderr, "input takes too long: %s\n",
                             inputs[static_cast<std::size_t>(now)].c_str());
                std::abort();
            }
        }
    });
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string bytes = bytes_of(inputs[i]);
        current = static_cast<int>(i);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    done = true;
    watchdog.join();
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
