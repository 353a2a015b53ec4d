#pragma once
// Sound playback as the game sees it: effects and music by name. The window backend
// installs a player; without one (headless runs, tests) calls are remembered and
// otherwise ignored, so game code never needs to know which backend runs.
#include <string>
#include <string_view>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // pitch 1 = as recorded; volume 0..1.
    virtual void PlayEffect(std::string_view name, float pitch, float volume) = 0;
    // Loops until another music starts or StopMusic.
    virtual void PlayMusic(std::string_view name, float volume) = 0;
    virtual void StopMusic() = 0;
};

class Audio {
public:
    static void Play(std::string_view name, float pitch = 1.f, float volume = 1.f);
    static void PlayMusic(std::string_view name, float volume = 1.f);
    static void StopMusic();

    // Name of the music playing (empty when none) and of the last effect asked for.
    static const std::string& CurrentMusic();
    static const std::string& LastEffect();
    static float LastPitch();
    static unsigned long EffectCount();

    // The backend's player, or nullptr to go silent. Not owned.
    static void SetPlayer(AudioPlayer* player);
    static AudioPlayer* Player();
};

}  // namespace engine
