// Every sound the game plays is in its bank, audible, within range and free of
// clicks; the mixer plays them by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "art/GameArt.h"
#include "engine/sdl/SdlAudio.h"

using namespace engine::sdl;

namespace {

// Builds each listed sound from the bank and measures its samples, then plays two through a mixer
// without a device. The list drives the first test, where the ending "Music" decides which limits
// apply: those sounds must loop and be long, the others must be short and fade out. A new sound is
// covered once its name is added here.
const char* kGameSounds[] = {"TapUIButton_1",
                             "TapUIButton_2",
                             "WindowOpen",
                             "PinEffect",
                             "UndoEffect",
                             "HelpEffect",
                             "ResetTimerEffect",
                             "RotationMiniDishsEffect",
                             "BrokeMiniDishEffect",
                             "GiftEffect",
                             "WinEffect",
                             "LossEffect",
                             "RotateEarth",
                             "Coin",
                             "StarEffect",
                             "LockedEffect",
                             "MenuMusic",
                             "GameMusic"};

// Squaring keeps opposite signs from cancelling: 0.5 and -0.5 give 0.5, not 0. An empty sound
// divides by 1 and gives 0, which fails the audibility check.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    return std::sqrt(sum / std::max<std::size_t>(s.size(), 1));
}

TEST(GameSounds, EverySoundNameIsAudibleShortAndUnclipped) {
    const SoundBank& bank = art::GameSounds();
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        const std::optional<Sound> s = bank.Make(name);
        ASSERT_TRUE(s.has_value());
        const bool music = std::string_view(name).ends_with("Music");
        EXPECT_EQ(s->loop, music);
        EXPECT_GT(Rms(s->samples), 0.01);
        float peak = 0;
        for (float v : s->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f);
        // Counts one float per moment, so the samples are taken as a single channel.
        const double seconds = static_cast<double>(s->samples.size()) / kSampleRate;
        if (music) {
            EXPECT_GT(seconds, 5.0);
        } else {
            EXPECT_LT(seconds, 2.5);
            // A jump from a loud last sample to silence is heard as a click; looping music is
            // exempt.
            EXPECT_LT(std::fabs(s->samples.back()), 1e-3f) << "effect ends with a click";
        }
    }
    EXPECT_FALSE(bank.Make("NoSuchSound").has_value());
}

TEST(GameSounds, EffectsAreDistinctAndTheSameOnEveryBuild) {
    const SoundBank& bank = art::GameSounds();
    const char* effects[] = {"PinEffect", "BrokeMiniDishEffect", "GiftEffect", "LossEffect"};
    for (const char* a : effects) {
        // Two separate builds must agree sample for sample, so synthesis may not depend on a
        // varying seed.
        EXPECT_EQ(bank.Make(a)->samples, bank.Make(a)->samples) << a;
        for (const char* b : effects) {
            // Compares the text, not the pointers, to skip a sound against itself.
            if (std::string_view(a) == b) continue;
            EXPECT_NE(bank.Make(a)->samples, bank.Make(b)->samples) << a << " vs " << b;
        }
    }
}

TEST(GameSounds, TheMixerPlaysThemByName) {
    SdlAudio mixer{SdlAudio::NoDevice{}, art::GameSounds()};
    mixer.PlayEffect("PinEffect", 1.f, 1.f);
    mixer.PlayMusic("GameMusic", 0.5f);
    // One voice for the effect and one for the music, counted before any mixing.
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
    std::vector<float> buf(4096);
    mixer.Mix(buf.data(), 4096);
    // The buffer starts as zeros, so a level above 0 shows that Mix wrote sound into it.
    EXPECT_GT(Rms(buf), 0.0);
}

}  // namespace
