// The beep: an 800 Hz tone of a quarter second through the host's sound.
// Without a sound device the beep is silent; that is not an error.
#pragma once

#include <SDL.h>

namespace dova {

class Beeper {
public:
    Beeper();
    ~Beeper();
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    void beep();
    // Pauses the device once everything queued has played, so that it costs
    // nothing while the program is idle.
    void settle();

private:
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    bool playing_ = false;
};

}  // namespace dova
