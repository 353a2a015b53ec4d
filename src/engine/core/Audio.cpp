/*
 * Records the last requested music and effect in file-level state and then forwards the call to
 * the installed player, if there is one, so the record reads the same with or without a backend.
 */
#include "engine/core/Audio.h"

namespace engine {

namespace {
AudioPlayer* gPlayer = nullptr;
std::string gMusic;
std::string gLastEffect;
float gLastPitch = 1.f;
unsigned long gEffects = 0;
}  // namespace

void Audio::Play(std::string_view name, float pitch, float volume) {
    gLastEffect.assign(name);
    gLastPitch = pitch;
    ++gEffects;
    if (gPlayer) gPlayer->PlayEffect(name, pitch, volume);
}

void Audio::PlayMusic(std::string_view name, float volume) {
    gMusic.assign(name);
    if (gPlayer) gPlayer->PlayMusic(name, volume);
}

void Audio::StopMusic() {
    gMusic.clear();
    if (gPlayer) gPlayer->StopMusic();
}

const std::string& Audio::CurrentMusic() { return gMusic; }
const std::string& Audio::LastEffect() { return gLastEffect; }
float Audio::LastPitch() { return gLastPitch; }
unsigned long Audio::EffectCount() { return gEffects; }
// The new player is not told about gMusic; it starts music only at the next PlayMusic.
void Audio::SetPlayer(AudioPlayer* player) { gPlayer = player; }
AudioPlayer* Audio::Player() { return gPlayer; }

}  // namespace engine
