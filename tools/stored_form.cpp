// The stored form, checked left to right: blanks, B, the eight direction
// letters with an optional non-negative length (blanks may precede it), and
// relative moves M+x,y / M-x,-y with the sign right after the M. Numbers have
// at most four digits, so the interpreter accepts them anywhere in a string.
#include "tools/stored_form.h"

#include <string>

namespace dova {

namespace {

constexpr int max_stored_digits = 4;

bool is_direction(char c) {
    return std::string_view("UDLREFGH").find(c) != std::string_view::npos;
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string at(std::size_t pos) {
    return " at position " + std::to_string(pos + 1);
}

class Checker {
public:
    explicit Checker(std::string_view shape) : shape_(shape) {}

    std::string fault() {
        while (pos_ < shape_.size()) {
            const std::size_t start = pos_;
            const char c = shape_[pos_++];
            std::string problem;
            if (c == ' ' || c == 'B') continue;
            if (is_direction(c)) {
                skip_blanks();
                problem = digits("length", false);
            } else if (c == 'M') {
                problem = relative_move();
            } else {
                problem = "character " + describe(c) + " is not a stored command";
                problem_pos_ = start;
            }
            if (!problem.empty()) return problem + at(problem_pos_);
        }
        return {};
    }

private:
    std::string relative_move() {
        if (pos_ >= shape_.size() || (shape_[pos_] != '+' && shape_[pos_] != '-')) {
            problem_pos_ = pos_;
            return "M without a sign right after it (not a relative move)";
        }
        ++pos_;
        if (auto problem = digits("x value", true); !problem.empty()) return problem;
        if (pos_ >= shape_.size() || shape_[pos_] != ',') {
            problem_pos_ = pos_;
            return "M without a comma after its x value";
        }
        ++pos_;
        skip_blanks();
        if (pos_ < shape_.size() && shape_[pos_] == '-') ++pos_;
        return digits("y value", true);
    }

    // Reads a run of digits at the current position.
    std::string digits(const char* what, bool required) {
        const std::size_t start = pos_;
        while (pos_ < shape_.size() && is_digit(shape_[pos_]))
            ++pos_;
        problem_pos_ = start;
        if (required && pos_ == start) return std::string("missing ") + what;
        if (pos_ - start > max_stored_digits) return std::string(what) + " of more than four digits";
        return {};
    }

    void skip_blanks() {
        while (pos_ < shape_.size() && shape_[pos_] == ' ')
            ++pos_;
    }

    static std::string describe(char c) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 33 && code < 127) return std::string("'") + c + "'";
        return "code " + std::to_string(code);
    }

    std::string_view shape_;
    std::size_t pos_ = 0;
    std::size_t problem_pos_ = 0;
};

}  // namespace

std::string stored_form_fault(std::string_view shape, std::size_t max_length) {
    if (shape.size() > max_length) {
        return "longer than " + std::to_string(max_length) + " characters (" + std::to_string(shape.size()) +
               ")";
    }
    return Checker(shape).fault();
}

}  // namespace dova
