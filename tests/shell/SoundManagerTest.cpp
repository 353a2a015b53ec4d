/*
 * Checks that effects and music follow their stored switches, reading the outcome from what
 * engine::Audio last recorded. The sound manager keeps its switch states in static form, so a test
 * that depends on them first opens a fresh TestStore and then calls RefreshStates to load from it.
 */
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/core/Audio.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/TestStore.h"

namespace {

TEST(SoundManagerTest, EffectsFollowTheirSwitchAndItIsPersisted) {
    TestStore store("sound");
    SoundManager::RefreshStates();
    EXPECT_TRUE(SoundManager::VFXState());  // fresh install: on
    // The effect count is not reset for the test, so the checks compare against its value at the
    // start.
    const auto before = engine::Audio::EffectCount();
    SoundManager::playSound(MyAudio::SoundName::GiftEffect, 1.f);
    EXPECT_EQ(engine::Audio::EffectCount(), before + 1);
    EXPECT_EQ(engine::Audio::LastEffect(), "GiftEffect");

    SoundManager::SetVFXState(false);
    EXPECT_FALSE(SecurePlayerPrefs::GetBool(Enums::SPPKey::VFXSoundState, true));
    SoundManager::PlayWinEffect();
    SoundManager::PlayPinSound(3);
    EXPECT_EQ(engine::Audio::EffectCount(), before + 1);

    // Written past the sound manager, which learns of the change only through RefreshStates.
    SecurePlayerPrefs::SetBool(Enums::SPPKey::VFXSoundState, true);  // as a restore writes it
    SoundManager::RefreshStates();
    SoundManager::PlayPinSound(11);
    EXPECT_EQ(engine::Audio::LastEffect(), "PinEffect");
    EXPECT_FLOAT_EQ(engine::Audio::LastPitch(), 1.f);
    SoundManager::PlayPinSound(1);
    EXPECT_GT(engine::Audio::LastPitch(), 1.5f);  // rises as the grid empties
}

// The manager remembers the last track asked for, even while music is off. Switching on therefore
// starts MenuMusic, not the GameMusic that was playing when it was switched off.
TEST(SoundManagerTest, MusicStopsWhenSwitchedOffAndResumesWhenOn) {
    TestStore store("music");
    SoundManager::RefreshStates();
    SoundManager::PlayGameMusic();
    EXPECT_EQ(engine::Audio::CurrentMusic(), "GameMusic");
    SoundManager::SetMusicState(false);
    EXPECT_EQ(engine::Audio::CurrentMusic(), "");
    SoundManager::PlayMenuMusic();  // asked for while off: remembered, not played
    EXPECT_EQ(engine::Audio::CurrentMusic(), "");
    SoundManager::SetMusicState(true);
    EXPECT_EQ(engine::Audio::CurrentMusic(), "MenuMusic");
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(Enums::SPPKey::MusicSoundState, false));
    SoundManager::StopMusic();
    EXPECT_EQ(engine::Audio::CurrentMusic(), "");
}

// Turns each name into text and back. The cast relies on the enum running from 0 without gaps up
// to the count.
TEST(SoundManagerTest, EveryNameHasItsText) {
    for (std::size_t i = 0; i < MyAudio::kSoundNameCount; ++i) {
        const auto name = static_cast<MyAudio::SoundName>(i);
        EXPECT_EQ(MyAudio::Parse(MyAudio::ToString(name)), name);
    }
    EXPECT_FALSE(MyAudio::Parse("Nope").has_value());
}

}  // namespace
