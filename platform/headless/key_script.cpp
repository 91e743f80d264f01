/*
 * Parses key script text into ScriptSteps. Each plain character other than CR and LF becomes a
 * character key. Each {name argument} becomes a named key, a character or scan code, idle polls, a
 * pen or joystick position, a break, or an {Ahead} bracket. Idle polls build up in idle_ and
 * attach to the next step, and the list always ends with an end step carrying any idle left over.
 * Errors throw KeyScriptError with the 1-based line and column of the opening brace.
 */
#include "platform/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/adapter.h"

namespace dova {

namespace {

struct NamedKey {
    std::string_view name;  // lower case
    Key key;
};

// Takes the digit character itself, so the shift- names yield the character keys '1' to '9'.
constexpr Key shift_digit(char digit) {
    return Key::character(static_cast<std::uint8_t>(digit));
}

// Keys whose name takes no argument.
constexpr std::array named_keys{
    NamedKey{"enter", Key::character(13)},
    NamedKey{"esc", Key::character(27)},
    NamedKey{"backspace", Key::character(8)},
    NamedKey{"tab", Key::character(9)},
    NamedKey{"f1", Key::scan(59)},
    NamedKey{"f2", Key::scan(60)},
    NamedKey{"f3", Key::scan(61)},
    NamedKey{"f4", Key::scan(62)},
    NamedKey{"f5", Key::scan(63)},
    NamedKey{"f6", Key::scan(64)},
    NamedKey{"f7", Key::scan(65)},
    NamedKey{"f8", Key::scan(66)},
    NamedKey{"f9", Key::scan(67)},
    NamedKey{"f10", Key::scan(scan_code::f10)},
    NamedKey{"f11", Key::scan(scan_code::f11)},
    NamedKey{"f12", Key::scan(scan_code::f12)},
    NamedKey{"home", Key::scan(scan_code::home)},
    NamedKey{"up", Key::scan(scan_code::up)},
    NamedKey{"pgup", Key::scan(scan_code::page_up)},
    NamedKey{"left", Key::scan(scan_code::left)},
    NamedKey{"center", Key::scan(scan_code::centre)},
    NamedKey{"right", Key::scan(scan_code::right)},
    NamedKey{"end", Key::scan(scan_code::end)},
    NamedKey{"down", Key::scan(scan_code::down)},
    NamedKey{"pgdn", Key::scan(scan_code::page_down)},
    NamedKey{"ins", Key::scan(scan_code::insert)},
    NamedKey{"del", Key::scan(scan_code::del)},
    NamedKey{"alt-0", Key::scan(scan_code::alt_0)},
    NamedKey{"alt-1", Key::scan(120)},
    NamedKey{"alt-2", Key::scan(121)},
    NamedKey{"alt-3", Key::scan(122)},
    NamedKey{"alt-4", Key::scan(123)},
    NamedKey{"alt-5", Key::scan(124)},
    NamedKey{"alt-6", Key::scan(125)},
    NamedKey{"alt-7", Key::scan(126)},
    NamedKey{"alt-8", Key::scan(127)},
    NamedKey{"alt-9", Key::scan(128)},
    NamedKey{"shift-home", shift_digit('7')},
    NamedKey{"shift-up", shift_digit('8')},
    NamedKey{"shift-pgup", shift_digit('9')},
    NamedKey{"shift-left", shift_digit('4')},
    NamedKey{"shift-center", shift_digit('5')},
    NamedKey{"shift-right", shift_digit('6')},
    NamedKey{"shift-end", shift_digit('1')},
    NamedKey{"shift-down", shift_digit('2')},
    NamedKey{"shift-pgdn", shift_digit('3')},
};

// Each byte goes through unsigned char, so bytes above 127 reach tolower as non-negative values.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "{name}" as the script wrote it, for messages. (Built by appending: GCC 12
// warns falsely about a concatenation of a literal and a string here.)
std::string braced(std::string_view inside) {
    std::string shown(1, '{');
    shown.append(inside);
    shown.push_back('}');
    return shown;
}

// Strips only spaces and tabs, at both ends.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<ScriptStep> parse() {
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == '{') {
                named();
            } else {
                advance();
                // Line breaks are skipped, so a script can be wrapped over lines without typing
                // Enter; {Enter} types it.
                if (c != '\r' && c != '\n') add_key(Key::character(static_cast<std::uint8_t>(c)));
            }
        }
        // An {Ahead} still open at the end is reported where it was opened.
        if (ahead_open_) fail(ahead_line_, ahead_column_, "{Ahead} without {/Ahead}");
        // Idle written after the last key stays on the end step, so those empty polls come before
        // the run ends.
        steps_.push_back({ScriptStep::Kind::end, {}, 0, 0, idle_});
        return steps_;
    }

private:
    // One {...}: the name up to the first blank, then the argument.
    void named() {
        const int line = line_;
        const int column = column_;
        // The search also stops at a line break, so a brace cannot span lines: "{Enter" followed
        // by a newline fails.
        const std::size_t close = text_.find_first_of("}\r\n", position_);
        if (close == std::string_view::npos || text_[close] != '}') fail(line, column, "\"{\" without \"}\"");
        const std::string_view inside = trim(text_.substr(position_ + 1, close - position_ - 1));
        // Consumes through the closing brace one character at a time, so line and column stay
        // right.
        while (position_ <= close)
            advance();
        const std::size_t blank = inside.find_first_of(" \t");
        // The name is matched without regard to case, but the argument is kept as written: "{Char
        // 65}" gives name "char" and argument "65".
        const std::string name = lower(inside.substr(0, blank));
        const std::string_view argument = blank == std::string_view::npos ? "" : trim(inside.substr(blank));
        const std::string shown = braced(inside);
        Argument arg{argument, line, column, shown};

        // char and scan accept only 0 to 255, so the cast to uint8_t never wraps.
        if (name == "char") return add_key(Key::character(static_cast<std::uint8_t>(arg.number(0, 255))));
        if (name == "scan") return add_key(Key::scan(static_cast<std::uint8_t>(arg.number(0, 255))));
        if (name == "idle") {
            const int polls = arg.number(0, 1000000);
            // The polls before one step are counted in an int, with room for the one every key adds.
            if (polls > max_idle_polls - idle_) {
                fail(line, column,
                     shown + ": more than " + std::to_string(max_idle_polls) + " idle polls before one step");
            }
            idle_ += polls;
            return;
        }
        if (name == "pen") {
            // A pen position must lie on the screen, from 0 to one less than the width or height.
            const auto [x, y] = arg.pair(screen_width_px - 1, screen_height_px - 1);
            return add_device(ScriptStep::Kind::pen, x, y);
        }
        if (name == "joy") {
            const auto [x, y] = arg.pair(joystick_max, joystick_max);
            return add_device(ScriptStep::Kind::joystick, x, y);
        }
        // Every name from here on takes no argument, so "{Enter 3}" fails even though enter is
        // known.
        arg.none();
        if (name == "break") return add_device(ScriptStep::Kind::ctrl_break, 0, 0);
        if (name == "ahead") return open_ahead(line, column);
        if (name == "/ahead") return close_ahead(line, column);
        // A linear search; the table's names are lower case to match the lowered name.
        for (const NamedKey& named_key : named_keys) {
            if (named_key.name == name) return add_key(named_key.key);
        }
        // fail never returns, so no step is added for an unknown name.
        fail(line, column, "unknown key " + shown);
    }

    static constexpr int joystick_max = 1000;
    // One below the int maximum, so the single poll each key step adds still fits in an int.
    static constexpr int max_idle_polls = std::numeric_limits<int>::max() - 1;

    struct Argument {
        std::string_view text;
        int line;
        int column;
        std::string shown;

        void none() const {
            if (!text.empty()) fail(line, column, shown + " takes no number");
        }
        int number(int low, int high) const { return parse_number(text, low, high); }
        std::pair<int, int> pair(int x_max, int y_max) const {
            const std::size_t comma = text.find(',');
            // Only the first comma splits, so "{Pen 3,4,5}" fails because "4,5" is not a whole
            // number.
            if (comma == std::string_view::npos) fail(line, column, shown + " needs two numbers X,Y");
            return {parse_number(trim(text.substr(0, comma)), 0, x_max),
                    parse_number(trim(text.substr(comma + 1)), 0, y_max)};
        }
        int parse_number(std::string_view digits, int low, int high) const {
            int value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // from_chars rejects a leading plus sign or space, and the end check rejects trailing
            // text such as "12x". A value too large for int also sets an error. A minus sign
            // parses, but the range check then rejects the negative value.
            if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
                fail(line, column, shown + " needs a number");
            }
            if (value < low || value > high) {
                fail(line, column,
                     shown + ": " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                         std::to_string(high));
            }
            return value;
        }
    };

    void add_key(Key key) {
        // Inside {Ahead}, every key after the first gets no built-in poll, so those keys are
        // already waiting when the program polls. The first still waits one poll.
        const bool typed_ahead = ahead_open_ && !first_in_ahead_;
        first_in_ahead_ = false;
        // "{Idle 3}a" gives a key step owing 4 empty polls. Inside an open {Ahead}, after its
        // first key, the same text gives 3.
        steps_.push_back({ScriptStep::Kind::key, key, 0, 0, (typed_ahead ? 0 : 1) + take_idle()});
    }

    // Device steps carry only the idle written before them, with no built-in poll.
    void add_device(ScriptStep::Kind kind, int x, int y) { steps_.push_back({kind, {}, x, y, take_idle()}); }

    int take_idle() {
        const int idle = idle_;
        // Pending idle is taken by exactly one step and then cleared.
        idle_ = 0;
        return idle;
    }

    void open_ahead(int line, int column) {
        if (ahead_open_) fail(line, column, "{Ahead} inside {Ahead}");
        ahead_open_ = true;
        first_in_ahead_ = true;
        ahead_line_ = line;
        ahead_column_ = column;
    }

    void close_ahead(int line, int column) {
        if (!ahead_open_) fail(line, column, "{/Ahead} without {Ahead}");
        ahead_open_ = false;
    }

    void advance() {
        // Only LF starts a new line; a CR counts as one column.
        if (text_[position_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++position_;
    }

    [[noreturn]] static void fail(int line, int column, const std::string& what) {
        throw KeyScriptError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                             what);
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    int column_ = 1;
    std::vector<ScriptStep> steps_;
    int idle_ = 0;
    bool ahead_open_ = false;
    bool first_in_ahead_ = false;
    int ahead_line_ = 0;
    int ahead_column_ = 0;
};

}  // namespace

std::vector<ScriptStep> parse_key_script(std::string_view text) {
    // A new Parser for each call, so no position, idle or {Ahead} state carries over between
    // scripts.
    return Parser(text).parse();
}

}  // namespace dova
