/*
 * Filters the game's sound requests through two cached switches before they reach the engine's
 * player. Effects are dropped while their switch is off, but a music request is remembered even
 * then, so that turning music on can start it. The switches are read from the store on first use
 * and again after Awake or RefreshStates has emptied the cache.
 */
#include "shell/SoundManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/Audio.h"
#include "engine/platform/Log.h"
#include "persistence/SecurePlayerPrefs.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

using Key = Enums::SPPKey;

// Empty means not read yet, which is different from off.
std::optional<bool> g_music;
std::optional<bool> g_vfx;
std::optional<MyAudio::SoundName> g_requestedMusic;

bool ReadSwitch(Key key) {
    try {
        return SecurePlayerPrefs::GetBool(key, true);
    } catch (const std::exception& e) {
        // A damaged switch reads as on; the entry is left for the store to report.
        GameAnalytics::SaveErrorMessage("SoundManager", "ReadSwitch", e, std::string(Enums::Name(key)));
        return true;
    }
}

void WriteSwitch(Key key, bool on) {
    SecurePlayerPrefs::SetBool(key, on);
    // A failed save is reported and goes no further, so the caller carries on with the new value.
    try {
        SecurePlayerPrefs::Save();
    } catch (const std::exception& e) {
        GameAnalytics::SaveErrorMessage("SoundManager", "WriteSwitch", e, std::string(Enums::Name(key)));
    }
}

}  // namespace

bool SoundManager::MusicState() {
    if (!g_music) g_music = ReadSwitch(Key::MusicSoundState);
    return *g_music;
}

bool SoundManager::VFXState() {
    if (!g_vfx) g_vfx = ReadSwitch(Key::VFXSoundState);
    return *g_vfx;
}

void SoundManager::RefreshStates() {
    g_music.reset();
    g_vfx.reset();
    if (!MusicState()) {
        engine::Audio::StopMusic();
    } else if (g_requestedMusic && engine::Audio::CurrentMusic().empty()) {
        // Reached only when no track is current, so a refresh does not restart music that is
        // already playing.
        engine::Audio::PlayMusic(MyAudio::ToString(*g_requestedMusic));
    }
    VFXState();
}

void SoundManager::SetMusicState(bool on) {
    g_music = on;
    WriteSwitch(Key::MusicSoundState, on);
    if (!on) {
        // The engine is stopped directly, because StopMusic() would also forget the track to
        // resume.
        engine::Audio::StopMusic();
    } else if (g_requestedMusic) {
        engine::Audio::PlayMusic(MyAudio::ToString(*g_requestedMusic));
    }
}

void SoundManager::SetVFXState(bool on) {
    g_vfx = on;
    WriteSwitch(Key::VFXSoundState, on);
}

void SoundManager::playSound(MyAudio::SoundName soundName, float vloume) {
    // Music names obey the music switch instead of the effects switch, and the volume argument is
    // not used for them.
    if (MyAudio::IsMusic(soundName)) {
        playMusic(soundName);
        return;
    }
    if (!VFXState()) return;
    engine::Audio::Play(MyAudio::ToString(soundName), 1.f, std::clamp(vloume, 0.f, 1.f));
}

// A full grid of 11 gives 1.0, 8 tiles left give 1 + 0.06 * 3 = 1.18, and an empty grid gives
// 1.66. Counts outside 0 to 11 are clamped.
float SoundManager::PinPitch(int count) {
    // One semitone-ish step per tile already taken from a full grid of 11.
    const int taken = 11 - std::clamp(count, 0, 11);
    return 1.f + 0.06f * static_cast<float>(taken);
}

void SoundManager::PlayPinSound(int count) {
    if (!VFXState()) return;
    engine::Audio::Play(MyAudio::ToString(MyAudio::SoundName::PinEffect), PinPitch(count), 1.f);
}

void SoundManager::PlayWinEffect() { playSound(MyAudio::SoundName::WinEffect, 1.f); }

void SoundManager::PlayLossEffect() { playSound(MyAudio::SoundName::LossEffect, 1.f); }

void SoundManager::PlayMenuMusic() { playMusic(MyAudio::SoundName::MenuMusic); }

void SoundManager::PlayGameMusic() { playMusic(MyAudio::SoundName::GameMusic); }

void SoundManager::StopMusic() {
    g_requestedMusic.reset();
    engine::Audio::StopMusic();
}

void SoundManager::playMusic(MyAudio::SoundName music) {
    g_requestedMusic = music;
    if (!MusicState()) return;
    const std::string_view name = MyAudio::ToString(music);
    // A track that is already current plays on, so two scenes with the same music join without a
    // restart.
    if (engine::Audio::CurrentMusic() != name) engine::Audio::PlayMusic(name);
}

void SoundManager::Awake() {
    // The first object keeps the slot, and OnDestroy frees it only for that object.
    if (!instance) instance = this;
    // Read the switches afresh: the store may have changed since the last scene.
    g_music.reset();
    g_vfx.reset();
}

void SoundManager::Start() {
    if (sceneMusic) playMusic(*sceneMusic);
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
