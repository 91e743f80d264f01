// What `dova render` says on the terminal while it works: one line per
// problem, and, when more than a few files are converted and the messages go
// to a terminal, a progress line rewritten in place. A single file converts
// silently.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace dova {

// More files than this get a progress line.
inline constexpr int quiet_file_count = 3;

class ProgressLine {
public:
    // total: the graph files to convert; terminal: whether `out` is one.
    ProgressLine(std::ostream& out, int total, bool terminal);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // File `number` (from 1) is being converted.
    void starting(int number, std::string_view shown_name);
    // One line about a problem; the progress line is cleared first and shown again after it.
    void report(std::string_view line);

private:
    void show();

    std::ostream& out_;
    int total_;
    bool shown_;
    std::string current_;
};

}  // namespace dova
