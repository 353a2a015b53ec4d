#pragma once
// The game's sounds, synthesised at start: short effects and two music loops, mono
// float samples at kSampleRate. Nothing is read from disk, so nothing can be missing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

inline constexpr int kSampleRate = 44100;

struct Sound {
    std::vector<float> samples;
    bool loop = false;
};

class SoundBank {
public:
    // Builds every sound (about 0.1 s of work).
    SoundBank();
    const Sound* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Effects carry the game's sound names ("PinEffect", "TapUIButton_1", "TapUIButton_2",
    // "WindowOpen", "UndoEffect", "HelpEffect", "ResetTimerEffect",
    // "RotationMiniDishsEffect", "BrokeMiniDishEffect", "GiftEffect", "WinEffect",
    // "LossEffect", "RotateEarth") plus "Coin" and "StarEffect"; music loops are
    // "MenuMusic" and "GameMusic".
private:
    std::map<std::string, Sound, std::less<>> sounds_;
};

}  // namespace engine::sdl
