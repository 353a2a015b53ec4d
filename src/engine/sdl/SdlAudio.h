#pragma once
// Plays the sound bank through an SDL audio device: a small mixer with a voice per
// effect (resampled for pitch) and one looping music voice.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/sdl/SoundBank.h"

namespace engine::sdl {

class SdlAudio : public engine::AudioPlayer {
public:
    // Opens the default device. On failure (no sound card) the player stays silent and
    // says so once in the log; the game runs on.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return device_ != 0; }
    void PlayEffect(std::string_view name, float pitch, float volume) override;
    void PlayMusic(std::string_view name, float volume) override;
    void StopMusic() override;

    // Mixes frames of mono float output (the device callback calls this; tests too).
    void Mix(float* out, int frames);
    std::size_t ActiveVoices() const { return voices_.size(); }

    // A player with no device, for tests of the mixer.
    struct NoDevice {};
    explicit SdlAudio(NoDevice);

private:
    struct Voice {
        const Sound* sound = nullptr;
        double pos = 0, step = 1;
        float volume = 1;
        bool music = false;
    };
    static void Callback(void* self, unsigned char* stream, int len);
    void Lock();
    void Unlock();

    SoundBank bank_;
    std::vector<Voice> voices_;
    unsigned int device_ = 0;
    std::string music_;
};

}  // namespace engine::sdl
