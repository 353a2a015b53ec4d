#pragma once
// The game's level profile, kept in the secure preferences.
//
// Storage (all through SecurePlayerPrefs):
//   "profile_current"                      the profile name; absent: the device identifier
//   profile name + "__obinpq"              the profile text (LevelProfile JSON)
//   profile name + "_recent_level_selected" the level last selected (its name)
// Every change is written back and flushed at once, so a crash loses nothing; while
// a PlayerDataCommit is open, changes wait for it and reach the store in its one save.
//
// Loading repairs what an older build could have left behind (see
// LevelProfile::RepairLocks), says so in the log and saves the repaired profile.
//
// The level list itself (order, groups, argument texts, scenes) is the configuration
// shipped with the game: the default profile LevelConfig/dfp unless
// SetConfiguration() gives another. The stored text supplies the state (locks,
// completion, properties, profile booleans) by level name, so levels added by a newer
// catalogue appear (locked) in an existing player's profile, and levels the stored
// text alone knows are kept.
//
// Loading a damaged profile text raises LevelProfileError; the stored text and the
// profile held before are left as they were.
//
// Pointers to levels stay valid until the next Load/LoadFromText/Unload.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/LevelProfile.h"

class LevelProfileStore {
public:
    static constexpr const char* kProfileKeySuffix = "__obinpq";
    static constexpr const char* kProfileNameKey = "profile_current";
    static constexpr const char* kRecentLevelSuffix = "_recent_level_selected";

    // Loads a level's scene; the game sets it (the level carries its scene name).
    using LoadSceneHook = std::function<void(const LevelProfileLevel&)>;

    // The level list to use; nullopt (the default) means the default profile
    // resource, read on the next load.
    static void SetConfiguration(std::optional<LevelProfile> configuration);

    // Reads the profile name and text from the secure store. An absent or empty text
    // gives the configuration as it ships. Raises LevelProfileError for a damaged
    // text, and the codec errors of Enums::LoadDPF when the configuration is needed
    // and cannot be read.
    static void Load();
    // Replaces the profile with the given text (the default profile, on a reset) and
    // writes it out.
    static void LoadFromText(std::string_view text);
    // Forgets the loaded profile; the next use loads it again.
    static void Unload();
    static bool IsLoaded();
    // Writes the profile text to its entry and flushes the store; inside a
    // PlayerDataCommit only marks the text to be written when the commit ends.
    static void Save();
    // Writes the profile text if a change waits for it (does not flush).
    static void WritePending();

    // The whole profile (loaded on first use).
    static const LevelProfile& Profile();
    static std::string ProfileName();
    static std::string ProfileKey();      // profile name + "__obinpq"
    static std::string RecentLevelKey();  // profile name + "_recent_level_selected"

    // The current level: the one last selected, else the first.
    static const LevelProfileLevel& CurrentLevel();
    static std::string CurrentLevelName();
    static std::string CurrentGroupName();
    static void SetCurrentLevel(std::string_view name);
    // The level after the current one in order; nullptr after the last.
    static const LevelProfileLevel* NextLevel();

    static const LevelProfileLevel* FindLevel(std::string_view name);
    static const LevelProfileLevel* FindLevel(std::string_view group, std::string_view argument);
    static std::vector<const LevelProfileLevel*> LevelsOfGroup(std::string_view group);

    // Changes; LevelProfileError for an unknown level name.
    static void SetLocked(std::string_view name, bool locked);
    static void Unlock(std::string_view name) { SetLocked(name, false); }
    static void SetCompleted(std::string_view name, bool completed);
    static int GetInt(std::string_view name, Enums::LevelPropertyKey key, int defaultValue);
    static bool GetBool(std::string_view name, Enums::LevelPropertyKey key, bool defaultValue);
    static void SetInt(std::string_view name, Enums::LevelPropertyKey key, int value);
    static void SetBool(std::string_view name, Enums::LevelPropertyKey key, bool value);
    static bool GetProfileBool(std::string_view key, bool defaultValue);
    static void SetProfileBool(std::string_view key, bool value);

    static void SetLoadSceneHook(LoadSceneHook hook);
    // Makes the level current, records it as last selected and asks the hook to load
    // its scene. LevelProfileError for an unknown level or when no hook is set.
    static void LoadLevel(std::string_view name);
};
