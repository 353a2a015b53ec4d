#pragma once
// The level profile: every level's place (name, group, argument text), its lock and
// completion state and its named properties, plus profile-wide booleans.
//
// Levels are named "Level N", N counted from 1 across all seasons; a level's group is
// its season number from 1 and its argument text is N, both in decimal.
//
// Text form (a plain JSON document, UTF-8), used both for the stored profile and for
// the default profile resource "LevelConfig/dfp":
//
//   {
//     "format": "zerafin-level-profile",   required, exactly this text
//     "version": 1,                         required, 1 .. kFormatVersion
//     "booleans": {"Unlocked: 2": true},    optional, profile booleans
//     "levels": [                           required, in play order
//       {
//         "name": "Level 1",                required, non-empty, unique
//         "group": "1",                     required
//         "argument": "1",                  required
//         "locked": false,                  required
//         "completed": false,               required
//         "scene": "MainScene",             optional (default "MainScene")
//         "ints": {"StarsCount": 3},        optional, 32-bit integers
//         "bools": {"isFirstLoading": false} optional
//       }
//     ]
//   }
//
// Property names are the LevelPropertyKey member names; a property never written
// reads as the caller's default. Unknown fields are ignored. FromJson raises
// LevelProfileError naming the level and field at fault and builds nothing.
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Enums.h"

class LevelProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelProfileLevel {
    std::string name;
    std::string group;
    std::string argument;
    std::string scene = "MainScene";
    bool locked = true;
    bool completed = false;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, bool, std::less<>> bools;

    int GetInt(std::string_view key, int defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    int GetInt(Enums::LevelPropertyKey key, int defaultValue) const;
    bool GetBool(Enums::LevelPropertyKey key, bool defaultValue) const;
    // With the property's own default (StarsCount 0, isFirstLoading true, IsPlayedAD
    // false, LossCount 0, SavedHelp 0, IsChallengeComplated false).
    int GetInt(Enums::LevelPropertyKey key) const;
    bool GetBool(Enums::LevelPropertyKey key) const;
    void SetInt(std::string_view key, int value);
    void SetBool(std::string_view key, bool value);
    void SetInt(Enums::LevelPropertyKey key, int value);
    void SetBool(Enums::LevelPropertyKey key, bool value);

    bool operator==(const LevelProfileLevel&) const = default;
};

class LevelProfile {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kFormatName = "zerafin-level-profile";

    std::vector<LevelProfileLevel> levels;
    std::map<std::string, bool, std::less<>> booleans;

    // Compact JSON by default; indent >= 0 pretty-prints (for files people read).
    std::string ToJson(int indent = -1) const;
    static LevelProfile FromJson(std::string_view text);
    // One group per entry (season 1 first), levels "Level 1".. in order, every level
    // locked but the first, nothing completed, no properties. LevelProfileError for a
    // negative count.
    static LevelProfile MakeDefault(const std::vector<int>& levelsPerSeason);

    // The configuration's levels (order, groups, arguments, scenes) with the state
    // (locks, completion, properties, booleans) of the same-named levels of `state`.
    // Levels only `state` knows are kept at the end, so no progress is dropped.
    static LevelProfile Overlay(const LevelProfile& configuration, const LevelProfile& state);

    static std::string LevelName(int number);                // "Level N"
    static std::string UnlockedKey(std::string_view group);  // "Unlocked: " + group

    const LevelProfileLevel* Find(std::string_view name) const;
    LevelProfileLevel* Find(std::string_view name);
    const LevelProfileLevel* Find(std::string_view group, std::string_view argument) const;
    // Index in `levels`, or nullopt.
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    // Levels of a group, in order.
    std::vector<const LevelProfileLevel*> LevelsOfGroup(std::string_view group) const;
    // Group names in order of first appearance.
    std::vector<std::string> Groups() const;
    // The level after `name` in order; nullptr at the end or for an unknown name.
    const LevelProfileLevel* NextLevel(std::string_view name) const;
    // Mends the lock state an older build could leave (a kill between saving a win
    // and unlocking the next level): levels open one after another, so the first
    // level, every completed level and every level after a completed one are
    // unlocked (with their season), and a level whose previous level is not
    // completed (and that is not completed itself) is locked. Returns one line per
    // change, empty when the profile was sound.
    std::vector<std::string> RepairLocks();
    // The last level in order that is not locked; nullptr when all are locked.
    const LevelProfileLevel* LastUnlockedLevel() const;

    bool GetProfileBool(std::string_view key, bool defaultValue) const;
    void SetProfileBool(std::string_view key, bool value);

    bool operator==(const LevelProfile&) const = default;
};
