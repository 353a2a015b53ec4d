#pragma once
// Plays the game's named sounds through the engine's audio player and keeps the two
// switches, music and effects. Both switches are persisted in the encrypted store
// under MusicSoundState and VFXSoundState (default on). The calls are static so they
// work from any scene; the scene object `instance` starts its scene's music when it
// starts (`sceneMusic`).
#include <optional>

#include "engine/core/Component.h"
#include "shell/MyAudio.h"

class SoundManager : public engine::Component {
public:
    static SoundManager* instance;

    // The music this scene plays when the object starts; none by default.
    std::optional<MyAudio::SoundName> sceneMusic;

    static void playSound(MyAudio::SoundName soundName, float vloume = 1.f);
    // The tap of a grid tile: the pin rises in pitch as the grid empties (`count` =
    // tiles still on the grid).
    static void PlayPinSound(int count);
    static void PlayWinEffect();
    static void PlayLossEffect();
    static void PlayMenuMusic();
    static void PlayGameMusic();
    static void StopMusic();

    static bool MusicState();
    static bool VFXState();
    // Switch and persist; turning music off stops it, turning it on resumes the
    // music that was asked for last.
    static void SetMusicState(bool on);
    static void SetVFXState(bool on);
    // Re-reads both switches from the store (after a restore of the player's data).
    static void RefreshStates();

    static float PinPitch(int count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void playMusic(MyAudio::SoundName music);
};
