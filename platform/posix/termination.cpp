/*
 * A detached thread waits with sigwait for SIGINT or SIGTERM, which are blocked for the calling
 * thread and for every thread it starts later. The first signal is stored in an atomic and wakes
 * the registered front end; a second signal arriving while one is stored ends the process at once.
 * EndOnSignal wraps an InputDevices and throws ProgramEnd from its polls once a signal is stored.
 */
#include "platform/posix/termination.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/failure.h"

namespace dova {

namespace {

// 0 until the first signal arrives; the compare-exchange below keeps the first number stored.
std::atomic<int> received{0};
std::atomic<void (*)()> wake_front_end{nullptr};

sigset_t termination_set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void wait_for_signals(sigset_t set) {
    for (;;) {
        int signal_number = 0;
        if (sigwait(&set, &signal_number) != 0) continue;
        int none = 0;
        // A slot already filled means the program has not yet ended after an earlier signal, so
        // _exit ends it with 128 plus the number, e.g. 130 for SIGINT.
        if (!received.compare_exchange_strong(none, signal_number)) _exit(128 + signal_number);
        if (void (*wake)() = wake_front_end.load()) wake();
    }
}

void check() {
    if (termination_signal() != 0) throw ProgramEnd{ProgramEnd::Reason::signalled};
}

}  // namespace

void catch_termination_signals() {
    const sigset_t set = termination_set();
    // No waiting thread is started unless blocking succeeded, or the signals would reach nobody.
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;  // the signals keep their usual effect
    std::thread(wait_for_signals, set).detach();
}

int termination_signal() {
    return received.load();
}

void on_termination(void (*wake)()) {
    wake_front_end.store(wake);
}

std::optional<Key> EndOnSignal::read_key() {
    // The check runs before and after the poll, so a signal that arrives while read_key waits is
    // acted on as soon as it returns.
    check();
    std::optional<Key> key = devices_.read_key();
    check();
    return key;
}

JoystickPosition EndOnSignal::joystick() {
    check();
    return devices_.joystick();
}

void EndOnSignal::light_pen_events(bool on) {
    // This call only switches events on or off, so no check is made.
    devices_.light_pen_events(on);
}

std::optional<PenPress> EndOnSignal::light_pen_query() {
    check();
    return devices_.light_pen_query();
}

bool EndOnSignal::break_requested() {
    check();
    const bool requested = devices_.break_requested();
    check();
    return requested;
}

}  // namespace dova
