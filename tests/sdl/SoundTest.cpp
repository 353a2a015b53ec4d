#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/core/Audio.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SoundBank.h"

using namespace engine::sdl;

namespace {

const char* kGameSounds[] = {"TapUIButton_1", "TapUIButton_2", "WindowOpen", "PinEffect",
                             "UndoEffect", "HelpEffect", "ResetTimerEffect", "RotationMiniDishsEffect",
                             "BrokeMiniDishEffect", "GiftEffect", "WinEffect", "LossEffect",
                             "RotateEarth", "MenuMusic", "GameMusic"};

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    return std::sqrt(sum / std::max<std::size_t>(s.size(), 1));
}

TEST(SoundBank, EverySoundNameIsAudibleShortAndUnclipped) {
    const SoundBank bank;
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        const Sound* s = bank.Find(name);
        ASSERT_NE(s, nullptr);
        const bool music = std::string_view(name).ends_with("Music");
        EXPECT_EQ(s->loop, music);
        EXPECT_GT(Rms(s->samples), 0.01);
        float peak = 0;
        for (float v : s->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f);
        const double seconds = static_cast<double>(s->samples.size()) / kSampleRate;
        if (music) {
            EXPECT_GT(seconds, 5.0);
        } else {
            EXPECT_LT(seconds, 2.5);
            EXPECT_LT(std::fabs(s->samples.back()), 1e-3f) << "effect ends with a click";
        }
    }
    EXPECT_EQ(bank.Find("NoSuchSound"), nullptr);
}

TEST(SoundBank, EffectsAreDistinct) {
    const SoundBank bank;
    for (const char* a : {"PinEffect", "BrokeMiniDishEffect", "GiftEffect", "LossEffect"})
        for (const char* b : {"PinEffect", "BrokeMiniDishEffect", "GiftEffect", "LossEffect"}) {
            if (std::string_view(a) == b) continue;
            EXPECT_NE(bank.Find(a)->samples, bank.Find(b)->samples) << a << " vs " << b;
        }
}

TEST(SdlAudioMixer, HigherPitchEndsSoonerAndMusicLoops) {
    SdlAudio slow{SdlAudio::NoDevice{}}, fast{SdlAudio::NoDevice{}};
    slow.PlayEffect("PinEffect", 1.f, 1.f);
    fast.PlayEffect("PinEffect", 2.f, 1.f);
    std::vector<float> buf(1024);
    int slowBlocks = 0, fastBlocks = 0;
    while (slow.ActiveVoices() > 0 && slowBlocks < 1000) { slow.Mix(buf.data(), 1024); ++slowBlocks; }
    while (fast.ActiveVoices() > 0 && fastBlocks < 1000) { fast.Mix(buf.data(), 1024); ++fastBlocks; }
    EXPECT_LT(fastBlocks, slowBlocks);
    EXPECT_NEAR(fastBlocks * 2.0, slowBlocks, 2.0);

    SdlAudio music{SdlAudio::NoDevice{}};
    music.PlayMusic("GameMusic", 0.5f);
    for (int i = 0; i < 700; ++i) music.Mix(buf.data(), 1024);  // ~16 s, past the loop length
    EXPECT_EQ(music.ActiveVoices(), 1u);
    EXPECT_GT(Rms(buf), 0.0);
    music.StopMusic();
    EXPECT_EQ(music.ActiveVoices(), 0u);
}

TEST(SdlAudioMixer, ManyEffectsAtOnceStayWithinRange) {
    SdlAudio mixer{SdlAudio::NoDevice{}};
    for (int i = 0; i < 40; ++i) mixer.PlayEffect("BrokeMiniDishEffect", 1.f, 1.f);
    EXPECT_LE(mixer.ActiveVoices(), 24u);
    std::vector<float> buf(2048);
    mixer.Mix(buf.data(), 2048);
    for (float v : buf) ASSERT_LE(std::fabs(v), 1.f);
}

TEST(AudioFacade, ForwardsToTheInstalledPlayerAndRemembersCalls) {
    SdlAudio mixer{SdlAudio::NoDevice{}};
    engine::Audio::SetPlayer(&mixer);
    engine::Audio::Play("GiftEffect", 1.25f);
    EXPECT_EQ(engine::Audio::LastEffect(), "GiftEffect");
    EXPECT_FLOAT_EQ(engine::Audio::LastPitch(), 1.25f);
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    engine::Audio::PlayMusic("MenuMusic");
    EXPECT_EQ(engine::Audio::CurrentMusic(), "MenuMusic");
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
    engine::Audio::SetPlayer(nullptr);
    engine::Audio::Play("WinEffect");  // silent without a player, still remembered
    EXPECT_EQ(engine::Audio::LastEffect(), "WinEffect");
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
}

}  // namespace
