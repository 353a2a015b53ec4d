#pragma once
// The challenge list of the first menu: a season's levels cut into challenges
// (ChallengeRules::ChallengeSizes), one row each with its stars, score bar, lock,
// tick or avatar and the gifts still to collect; pressing an open row starts its
// run. In challenge mode the season wheel opens this list where it would open the
// level map: ShowLevelWindow(groupID, isPlayVFX).
//
// Tree made by Build (sprite names in quotes):
//   ChallengeLevelWindow             this component (stays active)
//     Window                         CanvasGroup; shown while the list is open
//       Background                   "challenge_list_bg_{season}" (seassonBG)
//       Panel                        slides in from above
//         List                       drag to scroll
//           Content                  the rows, one row_height_unit apart
//             Row{n}                 "challenge_row", the row's button
//               Icon                 Lock "challenge_lock", GreenTick "challenge_tick",
//                                    Avatar "challenge_avatar" with Glow "challenge_avatar_glow"
//               Info, Description    texts::challenge::kInfo, kTutorialDescription
//               Stars/Star0..2       "star_on" at full or StarOffValue opacity
//               Bar/Cover, Bar/Score "challenge_row_bar", "challenge_row_bar_cover"
//               Gift, Gift/Count     "gift_icon" and the number to collect
//         Header                     "challenge_list_header", Title{0..3}, Close
//     LuckingTouch                   blocks presses while a run is opening
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "progression/ChallengeItem.h"
#include "puzzle/animation/MyAnimationCurve.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

class ChallengeLevelManager : public engine::Component {
public:
    static constexpr const char* kFirstMenuScene = "FirstMenu";
    static ChallengeLevelManager* instance;
    // The challenges of the season last built, by number from 1.
    static std::map<int, std::shared_ptr<ChallengeItem>> ChallengeItems;
    // The season wheel's last unlocked season (from 0), when a wheel exists; with
    // every catalogue level done, the season after it waits for an update.
    static std::function<std::optional<int>()> LastUnlockedSeasonIndex;

    // ---- scene values ----
    engine::GameObject* window = nullptr;        // shown while open
    engine::CanvasGroup* canvasGroup = nullptr;  // the window's opacity
    engine::RectTransform* panel = nullptr;      // slides (LoadAnimation)
    engine::RectTransform* challengeItemsContent = nullptr;
    engine::GameObject* rawChallengeItemRow = nullptr;  // the row template (inactive)
    float row_height_unit = 260.f;
    MyAnimationCurve LoadAnimation;
    MyAnimationCurve LoadScroll;
    engine::GameObject* LuckingTouch = nullptr;
    engine::Image* seassonBG = nullptr;
    std::vector<engine::GameObject*> SeassonTitle;  // one per season
    int CurrentSeassonIndex = -1;                   // season shown, from 0

    // Opens the list on season `groupID` (from 1).
    void ShowLevelWindow(int groupID, bool isPlayVFX);
    // Closes the list (the back action it pushed when it opened).
    void hideing();
    bool IsOpen() const { return open_; }
    // Opening, closing or starting a run (presses wait).
    bool IsBusy() const { return busy_; }
    // The scroll offset of the list (0: first row at the top).
    float ScrollOffset() const;

    // The challenges of season `seasonIndex` (from 0) as the level profile has them.
    static std::vector<std::shared_ptr<ChallengeItem>> MakeChallenges(int seasonIndex);
    // Opens challenge `id` of the current challenge's season (the list's season when
    // no run is going).
    static void LoadChallenge(int id);
    // Challenge mode's one-time set-up at start-up.
    static void InitData();

    static ChallengeLevelManager* Build(engine::GameObject* parent);

    void Awake() override;

private:
    engine::Task opening(int groupID, bool isPlayVFX);
    engine::Task openChallenge(std::shared_ptr<ChallengeItem> item);
    engine::Task closing();
    void buildRows(int seasonIndex);
    void setScroll(float offset);

    bool open_ = false;
    bool busy_ = false;
    float restY_ = -40.f;
    std::vector<engine::GameObject*> rows_;
    engine::TaskHandle task_;
};
