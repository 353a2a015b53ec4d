// The mixer on a bank of its own: pitch, loops, many voices, sounds built on the
// worker thread after the device opens, and the facade the game calls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/core/Audio.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SoundBank.h"

using namespace engine::sdl;

namespace {

// Builds a sine that peaks at 0.5, so two in phase already reach full scale. The length is rounded
// down to whole samples, and zero seconds gives an empty sound.
Sound Tone(double seconds, double freq, bool loop) {
    Sound s;
    s.loop = loop;
    s.samples.resize(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = static_cast<float>(0.5 * std::sin(6.283185307 * freq * static_cast<double>(i) / kSampleRate));
    return s;
}

// Blip and Crash are one-shots and Loop is the music; the tests rely on this split, as PlayEffect
// is expected to turn a looping sound away.
SoundBank TestBank() {
    SoundBank bank;
    bank.Add("Blip", [] { return Tone(0.3, 880, false); });
    bank.Add("Crash", [] { return Tone(0.2, 220, false); });
    bank.Add("Loop", [] { return Tone(2.0, 440, true); });
    return bank;
}

// Dividing by at least 1 makes an empty buffer give 0 instead of 0 / 0.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    return std::sqrt(sum / std::max<std::size_t>(s.size(), 1));
}

TEST(SoundBank, MakesByNameAndRefusesDuplicates) {
    SoundBank bank = TestBank();
    EXPECT_TRUE(bank.Has("Blip"));
    EXPECT_FALSE(bank.Has("blip"));
    // The expected size uses the same truncating cast as Tone, so the two agree exactly whatever
    // the sample rate.
    EXPECT_EQ(bank.Make("Blip")->samples.size(), static_cast<std::size_t>(0.3 * kSampleRate));
    EXPECT_FALSE(bank.Make("Nothing").has_value());
    EXPECT_THROW(bank.Add("Blip", [] { return Sound{}; }), std::logic_error);
    EXPECT_THROW(bank.Add("", [] { return Sound{}; }), std::logic_error);
}

TEST(SdlAudioMixer, HigherPitchEndsSoonerAndMusicLoops) {
    const SoundBank bank = TestBank();
    // Without a device nothing pulls audio by itself: voices advance only when the test calls Mix.
    SdlAudio slow{SdlAudio::NoDevice{}, bank}, fast{SdlAudio::NoDevice{}, bank};
    slow.PlayEffect("Blip", 1.f, 1.f);
    fast.PlayEffect("Blip", 2.f, 1.f);
    std::vector<float> buf(1024);
    int slowBlocks = 0, fastBlocks = 0;
    // The cap of 1000 blocks turns a voice that never ends into a failed check instead of a hang.
    while (slow.ActiveVoices() > 0 && slowBlocks < 1000) {
        slow.Mix(buf.data(), 1024);
        ++slowBlocks;
    }
    while (fast.ActiveVoices() > 0 && fastBlocks < 1000) {
        fast.Mix(buf.data(), 1024);
        ++fastBlocks;
    }
    EXPECT_LT(fastBlocks, slowBlocks);
    // Both counts round up to whole blocks, hence the tolerance: a sound 12.9 blocks long takes 13
    // at pitch 1 and 7 at pitch 2, and 7 * 2 is 14 against 13.
    EXPECT_NEAR(fastBlocks * 2.0, slowBlocks, 2.0);

    SdlAudio music{SdlAudio::NoDevice{}, bank};
    music.PlayMusic("Loop", 0.5f);
    for (int i = 0; i < 200; ++i) music.Mix(buf.data(), 1024);  // ~4.6 s, past the loop length
    EXPECT_EQ(music.ActiveVoices(), 1u);
    // The buffer holds only the last block, so this shows the music still sounding after it
    // wrapped.
    EXPECT_GT(Rms(buf), 0.0);
    music.StopMusic();
    EXPECT_EQ(music.ActiveVoices(), 0u);
}

TEST(SdlAudioMixer, ManyEffectsAtOnceStayWithinRangeAndUnknownNamesPlayNothing) {
    const SoundBank bank = TestBank();
    SdlAudio mixer{SdlAudio::NoDevice{}, bank};
    for (int i = 0; i < 40; ++i) mixer.PlayEffect("Crash", 1.f, 1.f);
    EXPECT_LE(mixer.ActiveVoices(), 24u);
    std::vector<float> buf(2048);
    mixer.Mix(buf.data(), 2048);
    // The raw sum of 24 such tones in phase would peak at 12, so Mix has to bound its output.
    for (float v : buf) ASSERT_LE(std::fabs(v), 1.f);

    SdlAudio quiet{SdlAudio::NoDevice{}, bank};
    quiet.PlayEffect("Nothing", 1.f, 1.f);
    quiet.PlayEffect("Loop", 1.f, 1.f);  // a music is no effect
    quiet.PlayMusic("Nothing", 1.f);
    EXPECT_EQ(quiet.ActiveVoices(), 0u);
}

// With a device the sounds are built after the constructor returns; a music asked for
// at once starts as soon as it is built.
TEST(SdlAudioDevice, MusicAskedForBeforeItIsBuiltStartsWhenReady) {
    // Set before the constructor, since SDL reads the variable when it starts its audio; the final
    // 1 replaces a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundBank bank;
    bank.Add("Slow", [] {
        // Longer than the 300 ms allowed below, so a constructor that built the sounds itself
        // would fail the check.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return Tone(1.0, 330, true);
    });
    bank.Add("Blip", [] { return Tone(0.3, 880, false); });
    const auto start = std::chrono::steady_clock::now();
    SdlAudio audio(bank);
    if (!audio.ok()) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << "waited for the sounds";
    audio.PlayMusic("Slow", 1.f);
    audio.WaitUntilReady();
    EXPECT_GE(audio.ActiveVoices(), 1u);
    audio.StopMusic();
    EXPECT_EQ(audio.ActiveVoices(), 0u);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioFacade, ForwardsToTheInstalledPlayerAndRemembersCalls) {
    const SoundBank bank = TestBank();
    SdlAudio mixer{SdlAudio::NoDevice{}, bank};
    engine::Audio::SetPlayer(&mixer);
    engine::Audio::Play("Blip", 1.25f);
    EXPECT_EQ(engine::Audio::LastEffect(), "Blip");
    EXPECT_FLOAT_EQ(engine::Audio::LastPitch(), 1.25f);
    // Nothing calls Mix in this test, so the effect cannot run out and the counts stay exact.
    EXPECT_EQ(mixer.ActiveVoices(), 1u);
    engine::Audio::PlayMusic("Loop");
    EXPECT_EQ(engine::Audio::CurrentMusic(), "Loop");
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
    // The facade holds a pointer to the local mixer, so it must be cleared before the mixer is
    // destroyed.
    engine::Audio::SetPlayer(nullptr);
    engine::Audio::Play("Crash");  // silent without a player, still remembered
    EXPECT_EQ(engine::Audio::LastEffect(), "Crash");
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
}

}  // namespace
