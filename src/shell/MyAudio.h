#pragma once
// The game's named sounds. The effect played for a name is the sound asset of the
// same name (ToString), which the audio backend resolves.
#include <cstddef>
#include <optional>
#include <string_view>

class MyAudio {
public:
    enum class SoundName : int {
        TapUIButton_1,  // buttons, menus
        TapUIButton_2,  // page turns of the level map
        WindowOpen,     // a popup window opens
        PinEffect,      // a tile tapped from the grid
        UndoEffect,
        HelpEffect,
        ResetTimerEffect,
        RotationMiniDishsEffect,  // the reshuffle of grid tiles
        BrokeMiniDishEffect,
        GiftEffect,
        WinEffect,
        LossEffect,
        RotateEarth,  // the season wheel turns
        MenuMusic,    // background music of the menus (loops)
        GameMusic,    // background music of a level (loops)
        Coin,         // coins counted into the wallet
        StarEffect,   // a star of the win window lights up
        LockedEffect,  // a press on something still locked (a level of the map)
    };
    static constexpr std::size_t kSoundNameCount = 18;

    static constexpr std::string_view ToString(SoundName name) {
        constexpr std::string_view names[kSoundNameCount] = {
            "TapUIButton_1",       "TapUIButton_2", "WindowOpen",       "PinEffect",
            "UndoEffect",          "HelpEffect",    "ResetTimerEffect", "RotationMiniDishsEffect",
            "BrokeMiniDishEffect", "GiftEffect",    "WinEffect",        "LossEffect",
            "RotateEarth",         "MenuMusic",     "GameMusic",        "Coin",
            "StarEffect",          "LockedEffect"};
        const auto i = static_cast<std::size_t>(name);
        return i < kSoundNameCount ? names[i] : std::string_view("Unknown");
    }
    static std::optional<SoundName> Parse(std::string_view text) {
        for (std::size_t i = 0; i < kSoundNameCount; ++i) {
            if (ToString(static_cast<SoundName>(i)) == text) return static_cast<SoundName>(i);
        }
        return std::nullopt;
    }
    static constexpr bool IsMusic(SoundName name) {
        return name == SoundName::MenuMusic || name == SoundName::GameMusic;
    }
};
