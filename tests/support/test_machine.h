// A whole Machine for tests: drives in a fresh temporary folder, keys from a
// queue, beeps and mode changes counted, a printer and a serial port that
// record what they are sent. No window.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/input_devices.h"
#include "platform/printer_port.h"
#include "platform/serial_port.h"
#include "shell/machine.h"
#include "shell/program_state.h"

namespace dova::testing {

// Keys typed ahead (no_key: one poll finding none); when they run out,
// read_key throws ProgramEnd (script finished).
class QueuedInput : public InputDevices {
public:
    std::deque<Key> keys;
    JoystickPosition joystick_position;
    std::deque<PenPress> pen_presses;
    bool pen_events_on = false;
    int empty_polls_allowed = 1000000;  // polls answered "no key" before the queue is consulted again

    void type(std::string_view text);  // one-character keys
    void press(Key key) { keys.push_back(key); }
    // One poll that finds the keyboard empty, as when the user pauses.
    void idle() { keys.push_back(no_key); }
    static constexpr Key no_key = Key::scan(0);

    std::optional<Key> read_key() override;
    JoystickPosition joystick() override { return joystick_position; }
    void light_pen_events(bool on) override { pen_events_on = on; }
    std::optional<PenPress> light_pen_query() override;
    bool break_requested() override { return false; }
};

class CountingEvents : public DisplayEvents {
public:
    int beeps = 0;
    std::vector<VideoMode> modes;
    void beep() override { ++beeps; }
    void mode_changed(VideoMode mode, bool) override { modes.push_back(mode); }
};

class RecordingPrinter : public PrinterPort {
public:
    std::string received;
    int fail_with = 0;  // 25 or 27 to make open/write fail
    bool open_now = false;
    void open() override;
    void write(std::string_view bytes) override;
    void close() override { open_now = false; }
};

class RecordingSerial : public SerialPort {
public:
    std::string settings;
    std::string sent;
    std::deque<char> replies;
    bool open_now = false;
    void open(std::string_view s) override;
    void write(std::string_view bytes) override { sent.append(bytes); }
    char read_byte() override;  // ProgramEnd when no reply is queued
    void close() override { open_now = false; }
    bool is_open() const override { return open_now; }
};

// A fresh temporary folder removed again when the object goes.
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file onto a drive folder (drive 'A'..'D'), creating the folder.
    void put_file(char drive, const std::string& name, std::string_view bytes) const;
    std::string read_file(char drive, const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct TestMachine {
    TempRoot root;
    ProgramState state;
    Adapter adapter;
    CountingEvents events;
    Display display{adapter, events};
    QueuedInput input;
    DosFiles files;
    RecordingPrinter printer;
    RecordingSerial serial;
    Machine machine{state, display, input, files, printer, serial};

    // Drives A..D exist as empty folders unless told otherwise.
    explicit TestMachine(bool make_drives = true);
};

}  // namespace dova::testing
