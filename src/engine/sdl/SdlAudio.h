#pragma once
// Plays a sound bank through an SDL audio device: a small mixer with a voice per
// effect (resampled for pitch) and one looping music voice. The bank's sounds are
// built on a worker thread once the device is open, so start-up never waits on
// them; an effect asked for before its sound is ready is skipped, a music starts as
// soon as it is ready.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/sdl/SoundBank.h"

namespace engine::sdl {

class SdlAudio : public engine::AudioPlayer {
public:
    // Opens the default device. On failure (no sound card) the player stays silent,
    // builds no sound and says so once in the log; the game runs on. The bank must
    // outlive the player.
    explicit SdlAudio(const SoundBank& bank);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return device_ != 0; }
    void PlayEffect(std::string_view name, float pitch, float volume) override;
    void PlayMusic(std::string_view name, float volume) override;
    void StopMusic() override;

    // Mixes frames of mono float output (the device callback calls this; tests too).
    void Mix(float* out, int frames);
    std::size_t ActiveVoices();
    // Blocks until every sound of the bank is built (tests, benchmarks).
    void WaitUntilReady();

    // A player with no device, for tests of the mixer: every sound is built at once.
    struct NoDevice {};
    SdlAudio(NoDevice, const SoundBank& bank);

private:
    // A built sound as the mixer keeps it: 16-bit samples, half the memory of floats.
    struct Clip {
        std::vector<std::int16_t> samples;
        bool loop = false;
    };
    struct Voice {
        const Clip* sound = nullptr;
        double pos = 0, step = 1;
        float volume = 1;
        bool music = false;
    };
    static void Callback(void* self, unsigned char* stream, int len);
    void Lock();
    void Unlock();
    void BuildAll();
    const Clip* Ready(std::string_view name);      // with the lock held
    void StartMusic(const Clip* s, float volume);  // with the lock held
    static Clip ClipOf(const Sound& s);

    const SoundBank& bank_;
    // Built sounds; nodes never move, so voices keep pointers into it.
    std::map<std::string, Clip, std::less<>> sounds_;
    std::vector<Voice> voices_;
    unsigned int device_ = 0;
    std::string music_;
    float musicVolume_ = 1;
    bool musicWaiting_ = false;  // asked for before its sound was built
    // sounds_, voices_ and the music request are shared with the device callback and
    // the worker: all three take the device's lock (Lock) to touch them.
    std::thread worker_;
    std::atomic<bool> stop_{false};
};

}  // namespace engine::sdl
