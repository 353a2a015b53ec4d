#pragma once
// One challenge of a season: a run of consecutive levels played one after another
// without returning to the menu. The same object is a row of the challenge list
// (its decorations are references into the list, gone once the menu is) and, while
// played, the current run in `CurrentActiveChallenge`, which outlives the menu.
//
// The run itself (which level is being played, the stars caught so far) is kept in
// memory only: a player who leaves or loses the process starts the challenge again
// from the list, and every level's own outcome is already stored by the session.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RtlText;
}  // namespace engine

// Made with std::make_shared (the run is shared between the list and the session).
class ChallengeItem : public std::enable_shared_from_this<ChallengeItem> {
public:
    // The challenge being played; cleared whenever "FirstMenu" is loaded.
    static std::shared_ptr<ChallengeItem> CurrentActiveChallenge;

    // ---- the run ----
    std::vector<std::string> levels;  // level names, in play order
    std::string group;                // the season's group name ("1", "2", ...)
    int SeasonIndex = 0;              // from 0
    int ChallengeID = 0;              // from 1 within the season
    int ChallengeCount = 0;           // challenges of the season
    std::string Description;          // the tutorial challenge's description, else empty
    int LastOpendLevelIndex = 0;
    int StarCountInOpening = 0;
    int StarCatchedInGame = 0;

    // ---- the row (references into the list; empty or gone outside the menu) ----
    std::array<engine::ObjectRef<engine::CanvasGroup>, 3> Stars;
    engine::ObjectRef<engine::GameObject> Star3;
    float StarOffValue = 0.3f;
    engine::ObjectRef<engine::Image> LevelStatusFillBar;
    engine::ObjectRef<engine::RtlText> LevelStatusText;
    engine::ObjectRef<engine::GameObject> GreenTickIcon, LockIcon, AvatarIcon, AvatarGlow, GiftIcon;
    engine::ObjectRef<engine::RtlText> GiftCountInChallenge;
    engine::ObjectRef<engine::RtlText> ChallengeInfo, ChallengeDescription;
    engine::ObjectRef<engine::Button> button;

    bool IsLastLevel() const { return LastOpendLevelIndex == static_cast<int>(levels.size()) - 1; }
    int LevelCount() const { return static_cast<int>(levels.size()); }

    // State read from the level profile.
    bool IsLocked() const;     // the first level is locked
    bool IsCompleted() const;  // every level is completed
    int BestStarsSum() const;  // the levels' StarsCount, summed

    // Shows the row's lock, tick or avatar, its score and its gifts.
    void UpdateChallengItemInfo();

    // Starts the run from its first level.
    void OpenThisChallenge();
    // Loads level `index` of the run (the first-visit flag, the start event, the scene).
    void LoadLevel(int index);
    void LoadNextLevel() { LoadLevel(LastOpendLevelIndex + 1); }

    // Installs the run in the level session and clears it when the first menu loads
    // (once per process; OpenThisChallenge calls it).
    static void InstallRun();
};
