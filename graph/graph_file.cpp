/*
 * Moves graph objects between program state and graph files. object_record builds the text of a
 * record, and the writer appends it to file 1, creating the working file on the first object. The
 * reader parses one record from file 2 item by item and checks each value before storing it. Any
 * missing or unusable item becomes the input-past-end failure, which the error trap answers.
 * Completion then takes symbol outlines from the library file and turns text into a drawing
 * string, so that the object read can be drawn.
 */
#include "graph/graph_file.h"

#include <algorithm>
#include <optional>
#include <span>

#include "edit/flip_rewrite.h"
#include "graph/current_object.h"
#include "platform/failure.h"
#include "shell/error_trap.h"
#include "tools/font.h"
#include "tools/item_reader.h"
#include "tools/library_file.h"

namespace dova {

namespace {

constexpr const char* line_end = "\r\n";
constexpr char quote = '"';
constexpr int max_kind_length = 4;
constexpr int max_group = 6;
constexpr int max_colour = 3;
constexpr int max_background_colour = 15;
constexpr int max_palette = 1;
constexpr int max_shape_scale = 255;  // the largest S the shape-string interpreter takes
constexpr int int16_min = -32768;
constexpr int int16_max = 32767;

// No escaping is done; text objects have their quotes replaced by the substitute before they are
// written.
std::string string_item(const std::string& text) {
    return quote + text + quote;
}

void append_integers(std::string& record, std::initializer_list<int> values) {
    bool first = true;
    for (int value : values) {
        if (!first) record += ',';
        // std::to_string adds no blanks or plus sign, so {3, -1} becomes "3,-1".
        record += std::to_string(value);
        first = false;
    }
}

void check_tables(const CurrentObject& object) {
    if (object.paint_point_count < 0 || object.paint_point_count > max_paint_points ||
        object.string_count < 0 || object.string_count > max_string_index) {
        // Counts outside the tables would index paint points or strings out of range while the
        // record is built.
        throw Failure(code::subscript_out_of_range);
    }
}

// The first object of a run creates the working file anew and removes the
// recovery file; a file already open under number 1 or a recovery file that
// is not there sends the trap back to writing the object.
void start_working_file(Machine& machine) {
    const std::string& drive = machine.state.data_drive;
    try {
        at_place(Place::first_write, [&] {
            machine.files.open(working_file_number, drive + working_file_name, FileMode::output);
            // When the open fails, the removal is not attempted.
            machine.files.remove(drive + recovery_file_name);
        });
    } catch (const Failure& failure) {
        if (error_trap(machine, failure) != Resume::continue_writing) unexpected_resume(failure);
    }
}

// The incorrect-record condition: the record ends early or does not fit the
// object's tables. The error trap treats it as the end of the input file.
[[noreturn]] void incorrect_record() {
    throw Failure(code::input_past_end);
}

int integer_item(ItemReader& reader) {
    std::optional<int> value = reader.read_integer();
    // An absent value from the reader is treated as a record cut short.
    if (!value) incorrect_record();
    return *value;
}

int bounded_integer_item(ItemReader& reader, int low, int high) {
    int value = integer_item(reader);
    if (value < low || value > high) incorrect_record();
    return value;
}

std::string string_line(ItemReader& reader) {
    std::string text = reader.read_string();
    // A quote still open means the line was cut off by the end of the file.
    if (reader.last_quote_open() || text.size() > static_cast<std::size_t>(max_object_string_length)) {
        incorrect_record();
    }
    return text;
}

std::string kind_item(ItemReader& reader) {
    std::string kind = reader.read_string();
    // "7" fails, "E" gives 0 and passes, and " 3" is group 3.
    if (reader.last_quote_open() || kind.size() > static_cast<std::size_t>(max_kind_length) ||
        kind_value(kind) > max_group) {
        incorrect_record();
    }
    return kind;
}

// The scale field: above 0, and for objects drawn with shape strings no
// larger than the interpreter's S allows. Ellipses are drawn without S.
int scale_item(ItemReader& reader, const std::string& kind) {
    // A drawing with scale 300 fails, while an ellipse with scale 300 passes.
    return bounded_integer_item(reader, 1, kind == "E" ? int16_max : max_shape_scale);
}

// A length in unscaled units that is drawn multiplied by the size factor k;
// the product must stay a 16-bit integer.
int scaled_length_item(ItemReader& reader, int k) {
    // Scale field 1 gives k = 0, because 0.25 rounds to 0. Any length times 0 fits, and the
    // division below would fail.
    if (k == 0) return integer_item(reader);
    // With k 2 the range is -16384..16383, so the doubled value cannot overflow when drawn.
    return bounded_integer_item(reader, int16_min / k, int16_max / k);
}

// The header line; every field keeps its new value as soon as it is read, and
// a value the object cannot be drawn with is an incorrect record before it is
// stored.
void read_header(ItemReader& reader, ProgramState& state) {
    CurrentObject& object = state.current_object;
    // The kind is read first because the scale and font checks depend on it, and the scale comes
    // before the lengths because k is derived from it.
    object.kind = kind_item(reader);
    object.paint_point_count = bounded_integer_item(reader, 0, max_paint_points);
    state.chosen_point.x = integer_item(reader);
    state.chosen_point.y = integer_item(reader);
    state.current_colour = bounded_integer_item(reader, 0, max_colour);
    object.scale_field = scale_item(reader, object.kind);
    // The writer stores 0 here; the item is read and dropped.
    integer_item(reader);
    // Only a text object is drawn in its font; other kinds carry whichever font was loaded.
    object.font_number =
        object.kind == "W" ? bounded_integer_item(reader, 1, font_count) : integer_item(reader);
    // k comes from the scale field just stored, so ellipse sizes are checked against the scale
    // they are drawn at.
    const int k = size_factor(object.scale_field);
    const bool ellipse = object.kind == "E";
    // Only ellipse sizes are multiplied by k when drawn; other kinds keep width and height as
    // read.
    object.width = ellipse ? scaled_length_item(reader, k) : integer_item(reader);
    object.height = ellipse ? scaled_length_item(reader, k) : integer_item(reader);
    object.string_count = bounded_integer_item(reader, 0, max_string_index);
    state.background_colour = bounded_integer_item(reader, 0, max_background_colour);
    state.palette = bounded_integer_item(reader, 0, max_palette);
    // The last two items are written as 0; they are read and dropped.
    integer_item(reader);
    integer_item(reader);
}

void read_paint_points(ItemReader& reader, ProgramState& state) {
    const int k = size_factor(state.current_object.scale_field);
    for (int i = 1; i <= state.current_object.paint_point_count; ++i) {
        PaintPoint point;
        point.colour = integer_item(reader);
        point.offset_x = scaled_length_item(reader, k);
        point.offset_y = scaled_length_item(reader, k);
        // set_paint_point rejects i outside 1..301, a range the header's bound already enforces.
        set_paint_point(state.point_list, i, point);
    }
}

void read_string_lines(ItemReader& reader, CurrentObject& object) {
    // An ellipse, and any kind whose value is 0, has no string lines.
    if (object.kind == "D" || object.kind == "W") {
        for (int i = 0; i <= object.string_count; ++i)
            object.strings[i] = string_line(reader);
    } else if (kind_value(object.kind) != 0) {
        object.strings[0] = string_line(reader);
        object.symbol_name = string_line(reader);
    }
}

// The order matters: paint offsets use the scale field from the header, and the string lines use
// its kind and string count.
void read_record(ItemReader& reader, ProgramState& state) {
    read_header(reader, state);
    read_paint_points(reader, state);
    read_string_lines(reader, state.current_object);
}

void become_missing_symbol_text(CurrentObject& object) {
    object.kind = "W";
    object.font_number = 1;
    object.string_count = 0;
    object.strings[0] = "*";
    object.scale_field = 4;
}

// Takes the outline of a symbol object from the library file; false when the
// group no longer holds the symbol's name.
bool complete_symbol(Machine& machine, int group) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    state.group_index.group = 0;
    open_library(machine.files);
    std::optional<SymbolOutline> outline;
    try {
        outline = find_symbol_by_name(machine.files, state.group_table, group, object.symbol_name,
                                      state.group_index);
    } catch (const Failure&) {
        close_library(machine.files);
        throw;
    }
    close_library(machine.files);
    state.group_index.group = 0;
    if (!outline) return false;

    object.width = outline->width;
    object.height = outline->height;
    // String i comes from outline record i - 1, and strings beyond the outline are left empty. A
    // count of 3 with two outline strings fills strings 1 and 2 and empties string 3.
    for (int i = 1; i <= object.string_count; ++i) {
        std::size_t record = static_cast<std::size_t>(i - 1);
        object.strings[i] = record < outline->strings.size() ? outline->strings[record] : std::string();
    }
    // A non-empty flip prefix rewrites strings 1 to the string count in place; string 0 itself is
    // left unchanged.
    if (!object.strings[0].empty()) {
        flip_rewrite(std::span(object.strings).subspan(1, static_cast<std::size_t>(object.string_count)));
    }
    return true;
}

void complete_text(Machine& machine) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    // This reverses the writer's substitution, so the font builder sees real double quotes.
    std::replace(object.strings[0].begin(), object.strings[0].end(), quote_substitute, quote);
    TextDrawing text =
        build_text_drawing_string(state.loaded_font, machine.files, object.font_number, object.strings[0]);
    object.strings[1] = text.drawing;
    // The drawing string becomes the only outline string; draw_outline skips string 0 for text
    // objects.
    object.string_count = 1;
}

}  // namespace

std::string object_record(const ProgramState& state) {
    const CurrentObject& object = state.current_object;
    check_tables(object);
    std::string record = string_item(object.kind) + ',';
    append_integers(
        record, {object.paint_point_count, state.chosen_point.x, state.chosen_point.y, state.current_colour,
                 object.scale_field, 0, state.loaded_font.number, object.width, object.height,
                 object.string_count, state.background_colour, state.palette, 0, 0});
    record += line_end;
    for (int k = 1; k <= object.paint_point_count; ++k) {
        PaintPoint point = paint_point(state.point_list, k);
        append_integers(record, {point.colour, point.offset_x, point.offset_y});
        record += line_end;
    }
    auto append_string_line = [&record](const std::string& text) { record += string_item(text) + line_end; };
    if (object.kind == "D" || object.kind == "W") {
        for (int i = 0; i <= object.string_count; ++i)
            append_string_line(object.strings[i]);
    } else if (kind_value(object.kind) > 0) {
        append_string_line(object.strings[0]);
        append_string_line(object.symbol_name);
    }
    return record;
}

void write_object(Machine& machine) {
    write_object_unsynced(machine);
    sync_working_file(machine);
}

void write_object_unsynced(Machine& machine) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    // Object count 0 marks the first object of a run.
    if (state.object_count == 0) start_working_file(machine);
    if (object.kind == "W") {
        // With string count 0 the record carries only the text; complete_text rebuilds string 1
        // when the object is read back.
        object.string_count = 0;
        std::replace(object.strings[0].begin(), object.strings[0].end(), quote, quote_substitute);
    }
    machine.files.write(working_file_number, object_record(state));
    state.snapshot_request = 1;
    ++state.object_count;
}

void sync_working_file(Machine& machine) {
    machine.files.flush(working_file_number);
}

void read_object(Machine& machine) {
    ProgramState& state = machine.state;
    ItemReader reader(machine.files, input_file_number);
    try {
        at_place(Place::object_read, [&] { read_record(reader, state); });
    } catch (const Failure& failure) {
        // Fields stored before the failing item keep their new values.
        if (error_trap(machine, failure) != Resume::object_read_end) unexpected_resume(failure);
        return;
    }
    // With the EDIT tool no completion runs, so symbols keep the strings as stored and the colours
    // just read give way to the applied ones.
    if (state.current_tool == tool::edit) {
        state.background_colour = state.applied_background_colour;
        state.palette = state.applied_palette;
        return;
    }
    complete_object(machine);
}

void complete_object(Machine& machine) {
    CurrentObject& object = machine.state.current_object;
    int group = kind_value(object.kind);
    // A symbol whose name is gone becomes kind "W", so the next line gives it text completion.
    if (group != 0 && !complete_symbol(machine, group)) become_missing_symbol_text(object);
    if (object.kind == "W") complete_text(machine);
}

}  // namespace dova
