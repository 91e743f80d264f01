/*
 * Drives a host serial device through termios. open parses the settings, opens the device without
 * blocking, sets up the line and the modem lines, and records the kernel's error counters as a
 * baseline. write waits for CTS before each byte and then sends it. read_byte polls for one byte
 * and compares the error counters against the baseline each time round. Each wait loops in short
 * polls, so a Ctrl+Break ends it with SerialBreak, and after half a second a status line goes to
 * DisplayEvents once per wait.
 */
#include "platform/serial/termios_serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/failure.h"

namespace dova {

namespace {

// Each round of a wait lasts at most this long, which bounds how late a break is noticed.
constexpr int poll_interval_ms = 20;
constexpr auto patient_wait = std::chrono::milliseconds(500);

// Only these speeds open; any other number parse_link_settings passes through fails here as a bad
// file name.
speed_t speed_of(int bits_per_second) {
    switch (bits_per_second) {
        case 75:
            return B75;
        case 110:
            return B110;
        case 150:
            return B150;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 1800:
            return B1800;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        default:
            throw Failure(code::bad_file_name);
    }
}

// parse_link_settings allows only 5 to 8, so the default case stands for 8.
tcflag_t character_size(int data_bits) {
    switch (data_bits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

// CMSPAR makes the parity bit fixed: mark with PARODD, space without. 'N' gives no parity.
tcflag_t parity_flags(char parity) {
    switch (parity) {
        case 'E':
            return PARENB;
        case 'O':
            return PARENB | PARODD;
        case 'S':
            return PARENB | CMSPAR;
        case 'M':
            return PARENB | CMSPAR | PARODD;
        default:
            return 0;
    }
}

// Waits up to one poll interval for the line to be ready for `events`. The
// far end going away (a hang-up) is reported at once and for good, so it is
// the device no longer being there rather than a reason to wait again.
void wait_for_line(int fd, short events) {
    pollfd ready{fd, events, 0};
    // A timeout or plain readiness returns quietly and the caller loops; only an error event
    // throws.
    if (::poll(&ready, 1, poll_interval_ms) > 0 && (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw Failure(code::device_unavailable);
    }
}

bool same_line(const termios& wanted, const termios& got) {
    // Only the character-format bits are compared to decide whether the device took the format.
    const tcflag_t mask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
    return (wanted.c_cflag & mask) == (got.c_cflag & mask);
}

}  // namespace

std::string serial_device_problem(const std::string& device) {
    // O_NOCTTY keeps the device from becoming the controlling terminal; O_NONBLOCK keeps open from
    // blocking on the modem lines.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        return "cannot open the serial device " + device + " (" + reason +
               "): check the name, and that your user may use it (for example as a member of the dialout "
               "group), or give --com1 virtual for the built-in plotter";
    }
    termios line{};
    // tcgetattr succeeds only on a terminal, so a plain file or another device is reported as not
    // serial.
    const bool is_terminal = ::tcgetattr(fd, &line) == 0;
    ::close(fd);
    if (!is_terminal) {
        return device + " is not a serial device: give --com1 a serial port such as /dev/ttyUSB0, or virtual";
    }
    return {};
}

TermiosSerialPort::TermiosSerialPort(std::string device, InputDevices& input, DisplayEvents* events)
    : device_(std::move(device)), input_(input), events_(events) {}

TermiosSerialPort::~TermiosSerialPort() {
    close();
}

void TermiosSerialPort::open(std::string_view settings) {
    if (is_open()) throw Failure(code::file_already_open);
    settings_ = parse_link_settings(settings);
    fd_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throw Failure(code::device_unavailable);
    // On a configuration failure the descriptor is closed, so is_open stays false and the Failure
    // propagates.
    try {
        configure_line();
        set_modem_lines();
    } catch (...) {
        close();
        throw;
    }
    // Zeroed, so the baseline is 0 where TIOCGICOUNT fails. Only errors after open count.
    serial_icounter_struct counters{};
    has_error_counters_ = ::ioctl(fd_, TIOCGICOUNT, &counters) == 0;
    frame_errors_ = counters.frame;
    overruns_ = counters.overrun;
    buffer_overruns_ = counters.buf_overrun;
}

// Raw line at the speed given; the settings' character format where the
// device takes it, else eight bits without parity.
void TermiosSerialPort::configure_line() {
    termios line{};
    if (::tcgetattr(fd_, &line) != 0) throw Failure(code::device_unavailable);
    ::cfmakeraw(&line);
    // CLOCAL ignores carrier and CREAD enables receiving. Hardware flow control stays off because
    // wait_for_clear_to_send checks CTS itself before each byte.
    line.c_cflag |= CLOCAL | CREAD;
    line.c_cflag &= ~CRTSCTS;
    line.c_cflag |= HUPCL;  // DTR drops again when the port closes
    line.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    // Bytes with parity or framing errors are discarded, not passed on; software flow control is
    // off.
    line.c_iflag |= IGNPAR;
    // read returns at once with whatever is there; the loops in read_byte do the waiting.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    const speed_t speed = speed_of(settings_.bits_per_second);
    ::cfsetispeed(&line, speed);
    ::cfsetospeed(&line, speed);

    termios wanted = line;
    wanted.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    wanted.c_cflag |= character_size(settings_.data_bits) | parity_flags(settings_.parity);
    if (settings_.stop_bits == 2) wanted.c_cflag |= CSTOPB;
    termios got{};
    // The exact format counts only if setting it succeeds and reading it back shows the same
    // format bits.
    parity_in_hardware_ =
        ::tcsetattr(fd_, TCSANOW, &wanted) == 0 && ::tcgetattr(fd_, &got) == 0 && same_line(wanted, got);
    if (parity_in_hardware_) return;

    // Fallback: eight bits without parity. send_byte and read_byte then clear or ignore the eighth
    // bit.
    line.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    line.c_cflag |= CS8;
    if (::tcsetattr(fd_, TCSANOW, &line) != 0) throw Failure(code::device_unavailable);
}

// DTR on while the port is open, RTS as the settings say.
void TermiosSerialPort::set_modem_lines() {
    int lines = 0;
    // Where TIOCMGET fails, DTR and RTS are left alone and CTS counts as always on.
    has_modem_lines_ = ::ioctl(fd_, TIOCMGET, &lines) == 0;
    if (!has_modem_lines_) return;
    int dtr = TIOCM_DTR;
    int rts = TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIS, &dtr);
    ::ioctl(fd_, settings_.rts_off ? TIOCMBIC : TIOCMBIS, &rts);
}

void TermiosSerialPort::wait_for_clear_to_send() {
    // A CS time of 0 sends without waiting for CTS.
    if (!has_modem_lines_ || settings_.cts_timeout_ms == 0) return;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.cts_timeout_ms);
    const auto started = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        int lines = 0;
        // A TIOCMGET failure mid-wait also ends the wait as if CTS were on.
        if (::ioctl(fd_, TIOCMGET, &lines) != 0 || (lines & TIOCM_CTS) != 0) return;
        if (input_.break_requested()) throw SerialBreak{};
        tell_if_kept_waiting(started, told);
        // The deadline is checked only after CTS and a break, so CS65535 waits about 65.5 seconds
        // before code 24.
        if (std::chrono::steady_clock::now() >= deadline) throw Failure(code::device_timeout);
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_interval_ms));
    }
}

void TermiosSerialPort::send_byte(char byte) {
    // In the fallback, 0xC1 goes out as 0x41.
    const char sent = parity_in_hardware_ ? byte : static_cast<char>(byte & 0x7f);
    for (;;) {
        const ssize_t written = ::write(fd_, &sent, 1);
        if (written == 1) return;
        // A hard error polls once first, so a hang-up surfaces as device_unavailable rather than
        // device_io_error.
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            wait_for_line(fd_, POLLOUT);  // a hang-up is the device gone, not a write error
            throw Failure(code::device_io_error);
        }
        // A full buffer or an interrupted write checks for a break, then waits up to one poll
        // interval for room before retrying.
        if (input_.break_requested()) throw SerialBreak{};
        wait_for_line(fd_, POLLOUT);
    }
}

void TermiosSerialPort::write(std::string_view bytes) {
    if (!is_open()) throw Failure(code::bad_file_number);
    for (const char byte : bytes) {
        wait_for_clear_to_send();
        send_byte(byte);
        // With modem lines, CTS is looked at before every character, so
        // each one leaves before the next is considered.
        if (has_modem_lines_) ::tcdrain(fd_);
    }
}

void TermiosSerialPort::check_reception_errors() {
    if (!has_error_counters_) return;
    serial_icounter_struct counters{};
    if (::ioctl(fd_, TIOCGICOUNT, &counters) != 0) return;
    // Each count is compared with the last one seen and then stored, so each error is reported
    // once. An overflow wins when both kinds are new.
    const bool overflow = counters.buf_overrun != buffer_overruns_;
    const bool broken = counters.frame != frame_errors_ || counters.overrun != overruns_;
    frame_errors_ = counters.frame;
    overruns_ = counters.overrun;
    buffer_overruns_ = counters.buf_overrun;
    if (overflow) throw Failure(code::communication_buffer_overflow);
    if (broken) throw Failure(code::device_io_error);
}

char TermiosSerialPort::read_byte() {
    if (!is_open()) throw Failure(code::bad_file_number);
    const auto started = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        check_reception_errors();
        char byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        // In the fallback, the eighth bit (a parity bit on the wire) is dropped.
        if (got == 1) return parity_in_hardware_ ? byte : static_cast<char>(byte & 0x7f);
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            throw Failure(code::device_io_error);
        }
        if (input_.break_requested()) throw SerialBreak{};
        tell_if_kept_waiting(started, told);
        // A read that finds nothing returns at once, after a hang-up too.
        wait_for_line(fd_, POLLIN);
    }
}

void TermiosSerialPort::tell_if_kept_waiting(std::chrono::steady_clock::time_point since, bool& told) {
    // told is local to each wait, so a status line appears at most once per wait, only after half
    // a second.
    if (told || events_ == nullptr || std::chrono::steady_clock::now() - since < patient_wait) return;
    events_->status("Waiting for the plotter (Ctrl+Break stops)");
    told = true;
}

void TermiosSerialPort::close() {
    // Safe to call twice; the destructor relies on this. With HUPCL set, the close drops DTR.
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace dova
