#pragma once
// The level map: one season's levels as numbered buttons on pages of 20 in a snapping
// horizontal scroller (drag, mouse wheel, arrow keys, page buttons, dots), with lock
// faces, best stars and the highlight of the level to play. Pressing an open level
// slides the window away and loads the level's scene in place of the first menu.
//
// LevelItem: one level button.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Sprite.h"
#include "puzzle/animation/MyAnimationCurve.h"
#include "texts/GameTexts.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class PageScroller;
class RectTransform;
class Text;
}  // namespace engine
struct LevelProfileLevel;

class LevelItem : public engine::Component {
public:
    engine::Text* itemText = nullptr;
    std::vector<engine::GameObject*> Stars;
    engine::Button* button = nullptr;
    engine::GameObject* unlockedFace = nullptr;
    engine::GameObject* lockFace = nullptr;
    engine::Animation* highlight = nullptr;  // looping clip "LastLevel"

    int StarsCount() const { return stars_; }
    void StarsCount(int n);
    bool IsActive() const { return active_; }
    void IsActive(bool value);
    bool IsLastLevel() const { return last_; }
    void IsLastLevel(bool value);
    // A press on a locked level: the lock sound and a short shake of the button.
    void Refuse();
    bool IsShaking() const { return shaking_; }
    static constexpr float kShakeSeconds = 0.4f;

private:
    engine::Task shake();
    bool shaking_ = false;
    int stars_ = 0;
    bool active_ = false;
    bool last_ = false;
};

class GameLevelsManager : public engine::Component {
public:
    static constexpr int kLevelsPerPage = 20;
    static constexpr float kRestY = -40.f;  // the panel's place, below its anchor
    static constexpr const char* kWaitForUpdateText = texts::level_map::kWaitForUpdate;
    static constexpr const char* kCheckUpdateCaption = texts::level_map::kCheckUpdate;
    static constexpr const char* kCloseCaption = texts::common::kClose;

    static GameLevelsManager* instance;

    // Scene references.
    engine::GameObject* window = nullptr;            // what shows and hides
    engine::RectTransform* rectTransform = nullptr;  // the panel that slides
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::PageScroller* HSS = nullptr;
    MyAnimationCurve LoadAnimation;
    engine::GameObject* LuckingTouch = nullptr;
    engine::GameObject* PagesPool = nullptr;
    std::vector<engine::Sprite> seassonBG;
    engine::Image* background = nullptr;
    std::vector<engine::GameObject*> SeassonTitle;
    std::vector<engine::Image*> PagesIcon;
    engine::Sprite IdlePageIcon, ActivePageIcon;
    float pageIconSpacing = 60.f;  // the dots of the pages in use sit centred
    engine::Button* NextPageButton = nullptr;
    engine::Button* PreviousPageButton = nullptr;
    // Makes one more page of 20 buttons, or one more dot, when the scene's run out.
    std::function<engine::GameObject*()> makePage;
    std::function<engine::Image*()> makePageIcon;

    int currentPageIndex = 1;
    int allLevelPages = 0;
    int currentSeassonIndex = 0;

    void ShowLevelWindow(int groupID, bool isPlayVFX);
    void HideLevelWindow();
    void SetNextPage();
    void SetPreviusePage();
    void OnPageChange(int index);

    // Shown, or on its way in or out.
    bool IsOpen() const { return open_; }
    bool IsOpeningLevel() const { return openingLevel_; }
    // Pages in the scroller.
    int ActivePageCount() const;
    std::vector<LevelItem*> ActiveItems() const;

    void Awake() override;
    void Update() override;

private:
    engine::Task opening(int groupID, bool isPlayVFX);
    void hideing();
    engine::Task closing();
    void LevelItemConfigure(LevelItem* levelItem, const LevelProfileLevel& levelData);
    void openLevel(std::string name);
    void recyclePages();
    engine::GameObject* takePage();
    void updateArrows();

    bool open_ = false;
    bool openingLevel_ = false;
    engine::TaskHandle task_;
    float panelHeight() const;
};
