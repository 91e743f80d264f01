// A pseudo-terminal pair standing for a plotter on a serial line: the test
// holds the controlling side, the program opens device().
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace dova::testing {

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        device_ = ::ptsname(master_);
    }
    ~PseudoTerminal() { hang_up(); }
    // The far end goes away.
    void hang_up() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    const std::string& device() const { return device_; }
    int fd() const { return master_; }

    // Bytes that arrive within `wait_ms`, until `count` have come.
    std::string receive(std::size_t count, int wait_ms = 2000) const {
        std::string got;
        while (got.size() < count) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, wait_ms) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    void send(std::string_view bytes) const {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

private:
    int master_ = -1;
    std::string device_;
};

}  // namespace dova::testing
