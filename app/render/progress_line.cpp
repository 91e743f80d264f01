/*
 * Writes problem lines to a stream and, when that stream is a terminal and more than three files
 * are converted, keeps a progress line redrawn in place below them.
 */
#include "app/render/progress_line.h"

namespace dova {

namespace {

// Back to the start of the line and clear it (the terminal's erase-line control).
constexpr std::string_view clear_line = "\r\x1b[K";

}  // namespace

ProgressLine::ProgressLine(std::ostream& out, int total, bool terminal)
    : out_(out), total_(total), shown_(terminal && total > quiet_file_count) {}

ProgressLine::~ProgressLine() {
    // A progress line still on screen is ended with a newline, so later output starts on a fresh
    // line.
    if (shown_ && !current_.empty()) out_ << '\n' << std::flush;
}

void ProgressLine::starting(int number, std::string_view shown_name) {
    if (!shown_) return;
    current_ = "dova render: " + std::to_string(number) + " of " + std::to_string(total_) + ": " +
               std::string(shown_name);
    show();
}

void ProgressLine::report(std::string_view line) {
    // Problem lines are always written; only the clearing and redrawing depend on the progress
    // line being shown.
    if (shown_) out_ << clear_line;
    out_ << line << '\n';
    if (shown_) show();
    out_ << std::flush;
}

void ProgressLine::show() {
    out_ << clear_line << current_ << std::flush;
}

}  // namespace dova
