/*
 * Plays beeps through SDL audio. The constructor opens a mono 16-bit device, and each beep queues
 * one square-wave tone followed by silence and unpauses the device. settle pauses the device again
 * once the queue has drained. When no device opens, device_ stays 0 and every later call does
 * nothing.
 */
#include "platform/sdl/beeper.h"

#include <filesystem>
#include <vector>

#include "platform/sdl/sdl_library.h"

namespace dova {

namespace {

constexpr int tone_hz = 800;
constexpr int tone_ms = 250;
constexpr int gap_ms = 30;  // so that two beeps in a row are heard as two
constexpr Sint16 amplitude = 6000;
constexpr Uint32 most_queued_ms = 2000;

}  // namespace

Beeper::Beeper() {
    // Without sound cards only a sound server can play; ALSA would just fill
    // the terminal with complaints about the missing card.
    if (sdl().getenv("SDL_AUDIODRIVER") == nullptr && !std::filesystem::exists("/dev/snd")) {
        sdl().SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    }
    // Without the audio subsystem the device stays 0 and every beep is silent.
    if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    device_ = sdl().OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ == 0) sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

Beeper::~Beeper() {
    if (device_ == 0) return;
    sdl().CloseAudioDevice(device_);
    sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void Beeper::beep() {
    if (device_ == 0) return;
    const int rate = spec_.freq;
    const Uint32 bytes_per_ms = static_cast<Uint32>(rate) * sizeof(Sint16) / 1000;
    // More than two seconds of sound already waiting drops the beep. At 44100 Hz that is 88 bytes
    // a millisecond, so the limit is 176000 bytes.
    if (sdl().GetQueuedAudioSize(device_) > most_queued_ms * bytes_per_ms) return;
    // At 44100 Hz, 280 ms makes 12348 samples; the first 11025 carry the tone and the zeros after
    // them form the gap.
    std::vector<Sint16> samples(static_cast<std::size_t>(rate * (tone_ms + gap_ms) / 1000), 0);
    const std::size_t tone_samples = static_cast<std::size_t>(rate * tone_ms / 1000);
    // At 44100 Hz the half period is 27 samples after integer division.
    const int half_period = rate / (2 * tone_hz);
    for (std::size_t i = 0; i < tone_samples; ++i) {
        samples[i] =
            (static_cast<int>(i) / half_period) % 2 == 0 ? amplitude : static_cast<Sint16>(-amplitude);
    }
    sdl().QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
    // The device is unpaused after every queue, because settle may have paused it.
    sdl().PauseAudioDevice(device_, 0);
    playing_ = true;
}

void Beeper::settle() {
    // The device is paused only after something was played and the whole queue has drained.
    if (!playing_ || sdl().GetQueuedAudioSize(device_) != 0) return;
    sdl().PauseAudioDevice(device_, 1);
    playing_ = false;
}

}  // namespace dova
