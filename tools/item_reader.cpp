/*
 * Reads items byte by byte through DosFiles, peeking at one byte where a delimiter may run on, so
 * that each item leaves the file at the start of the next one. read_integer first tries the bytes
 * already read ahead and falls back to the byte path when the item or its delimiter lies beyond
 * them. Every item read resets last_quote_open_.
 */
#include "tools/item_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/failure.h"

namespace dova {

namespace {

constexpr char carriage_return = 13;
constexpr char line_feed = 10;
constexpr char quote = '"';
constexpr char comma = ',';
constexpr char blank = ' ';

void append_bounded(std::string& item, char byte) {
    // The test lets a byte in while the item holds 255 or fewer, so an item keeps 256 bytes, one
    // more than max_item_length, which marks it as too long.
    if (item.size() <= static_cast<std::size_t>(max_item_length)) item.push_back(byte);
}

void trim_trailing_blanks(std::string& text) {
    while (!text.empty() && text.back() == blank)
        text.pop_back();
}

}  // namespace

ItemReader::ItemReader(DosFiles& files, int file_number) : files_(files), file_number_(file_number) {}

bool ItemReader::at_end() {
    return next_is_end();
}

bool ItemReader::next_is_end() {
    return files_.at_end(file_number_);
}

char ItemReader::next_byte() {
    return files_.read_byte(file_number_);
}

// The byte after a carriage return stays in the file unless it is the line
// feed of a CR LF pair, so nothing is lost between one reader and the next.
void ItemReader::skip_line_feed_after_return() {
    if (!next_is_end() && files_.peek_byte(file_number_) == line_feed) next_byte();
}

char ItemReader::first_byte_of_item() {
    for (;;) {
        // Only a missing first byte fails; once an item has begun, the end of the file just ends
        // it.
        if (next_is_end()) throw Failure(code::input_past_end);
        char byte = next_byte();
        // A comma or carriage return here comes back as the first byte, so the caller yields an
        // empty item; for example, "," gives "".
        if (byte != blank && byte != line_feed) return byte;
    }
}

std::string ItemReader::read_string() {
    char byte = first_byte_of_item();
    std::string item;
    last_quote_open_ = false;
    if (byte == quote) {
        last_quote_open_ = true;
        // If the file ends before a closing quote, the flag stays true and the item holds what was
        // read.
        while (!next_is_end()) {
            byte = next_byte();
            if (byte == quote) {
                last_quote_open_ = false;
                break;
            }
            append_bounded(item, byte);
        }
        // Whatever stands between the closing quote and the delimiter is dropped.
        while (!next_is_end()) {
            byte = next_byte();
            if (byte == comma) return item;
            if (byte == carriage_return) {
                skip_line_feed_after_return();
                return item;
            }
        }
        return item;
    }
    for (;;) {
        if (byte == comma) break;
        if (byte == carriage_return) {
            skip_line_feed_after_return();
            break;
        }
        // A line feed never enters an unquoted item, and the end of the file ends the item after
        // keeping its last byte.
        if (byte != line_feed) append_bounded(item, byte);
        if (next_is_end()) break;
        byte = next_byte();
    }
    trim_trailing_blanks(item);
    return item;
}

std::string ItemReader::read_number_text() {
    char byte = first_byte_of_item();
    last_quote_open_ = false;
    std::string item;
    for (;;) {
        if (byte == comma) return item;
        if (byte == carriage_return) {
            skip_line_feed_after_return();
            return item;
        }
        // A blank ends the number, and skip_delimiter_after_blank then takes the blanks and one
        // comma. For example, "12 ,5" yields "12" and leaves "5" next.
        if (byte == blank) break;
        append_bounded(item, byte);
        if (next_is_end()) return item;
        byte = next_byte();
    }
    skip_delimiter_after_blank();
    return item;
}

// A number ended by a blank: the blanks after it and one comma or line end
// belong to its delimiter; anything else starts the next item.
void ItemReader::skip_delimiter_after_blank() {
    // Bytes are peeked before they are taken, so in "12 34" the blank goes but "3" stays for the
    // next item.
    while (!next_is_end()) {
        const char byte = files_.peek_byte(file_number_);
        if (byte != blank && byte != comma && byte != carriage_return) return;
        next_byte();
        if (byte == comma) return;
        if (byte == carriage_return) {
            skip_line_feed_after_return();
            return;
        }
    }
}

double ItemReader::read_number() {
    return leading_number(read_number_text());
}

namespace {

// An optional sign and decimal digits within -32768..32767; nothing for anything else.
std::optional<int> integer_of(std::string_view text) {
    std::size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    if (position == text.size()) return std::nullopt;
    long value = 0;
    for (; position < text.size(); ++position) {
        const int digit = text[position] - '0';
        if (digit < 0 || digit > 9) return std::nullopt;
        value = value * 10 + digit;
        // Stopping above 32768 keeps the long from overflowing on long digit runs. 32768 itself is
        // let through so that "-32768" works, and a positive 32768 is refused after the negation
        // below.
        if (value > 32768) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 32767) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

bool ItemReader::read_integer_ahead(std::optional<int>& value) {
    const std::string_view ahead = files_.readable(file_number_);
    std::size_t start = 0;
    // Leading blanks and line feeds are skipped as first_byte_of_item skips them. An item that
    // begins with its delimiter gives empty text and so no integer, as on the byte path.
    while (start < ahead.size() && (ahead[start] == blank || ahead[start] == line_feed))
        ++start;
    std::size_t end = start;
    while (end < ahead.size() && ahead[end] != comma && ahead[end] != carriage_return && ahead[end] != blank)
        ++end;
    // Cut off by what is read ahead (or longer than an item holds): read byte by byte.
    if (end >= ahead.size() || end - start > static_cast<std::size_t>(max_item_length)) return false;
    value = integer_of(ahead.substr(start, end - start));
    last_quote_open_ = false;
    // Taking end + 1 bytes takes the item and its one delimiter byte. The line feed after a
    // carriage return, or the blanks and comma after a blank, are then taken as the byte path
    // takes them.
    files_.take_readable(file_number_, end + 1);
    if (ahead[end] == carriage_return) skip_line_feed_after_return();
    if (ahead[end] == blank) skip_delimiter_after_blank();
    return true;
}

std::optional<int> ItemReader::read_integer() {
    std::optional<int> value;
    if (read_integer_ahead(value)) return value;
    return integer_of(read_number_text());
}

double leading_number(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == blank)
        ++start;
    // Only the characters a number may hold are handed to strtod, so that
    // texts such as "inf", "nan" or hexadecimal forms count as no number.
    std::size_t end = start;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    std::size_t digits_start = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
    }
    // A mantissa needs a digit, so ".", "-." or "+" alone give 0.
    bool has_mantissa = end > digits_start && !(end == digits_start + 1 && text[digits_start] == '.');
    if (!has_mantissa) return 0.0;
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e' || text[end] == 'D' || text[end] == 'd')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        std::size_t exponent_digits = exponent;
        while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])))
            ++exponent;
        // An exponent letter counts only with digits after it, so "3E" reads as 3, and "1.5D2"
        // reads as 150 once D becomes e.
        if (exponent > exponent_digits) end = exponent;
    }
    std::string number = text.substr(start, end - start);
    for (char& c : number) {
        if (c == 'D' || c == 'd') c = 'e';
    }
    double value = std::strtod(number.c_str(), nullptr);
    // Out-of-range texts such as "1e999" come back from strtod as infinity and are turned into 0.
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace dova
