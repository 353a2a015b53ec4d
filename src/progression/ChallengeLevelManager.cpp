/*
 * Builds the challenge list in code, fills it from the level profile and drives it with
 * coroutines. ShowLevelWindow starts opening, which rebuilds the rows if the season changed,
 * refreshes them and slides the panel in; a row press starts openChallenge, and the back action or
 * close button leads to closing. These share task_, open_ and busy_: busy_ is raised before a
 * coroutine starts and dropped when presses may count again. The static ChallengeItems table links
 * the rows to LoadChallenge, which also works without a list by rebuilding the table.
 */
#include "progression/ChallengeLevelManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "economy/StoreIntent.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/ChallengeRules.h"
#include "progression/ResultWindow.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"
#include "texts/GameTexts.h"

using SPPKey = Enums::SPPKey;
using LPK = Enums::LevelPropertyKey;

ChallengeLevelManager* ChallengeLevelManager::instance = nullptr;
std::map<int, std::shared_ptr<ChallengeItem>> ChallengeLevelManager::ChallengeItems;
std::function<std::optional<int>()> ChallengeLevelManager::LastUnlockedSeasonIndex;

namespace {

// The header sits below the scene's coin bar (its bottom at 835).
constexpr float kHeaderY = 700.f;
constexpr float kListTop = 570.f;  // the rows start below the header
constexpr float kListBottom = -940.f;
// The rows are clipped to the band from the list's bottom to the header's middle: rows
// scrolled up pass under the header's lower half and never show above its frame.
constexpr float kRowsTop = kHeaderY;
// Comes to (700 - 940) / 2 = -120. Content is placed relative to the clipped area's centre, so
// this is subtracted when a panel height becomes a content position.
constexpr float kRowsCentre = (kRowsTop + kListBottom) / 2;
constexpr float kRowWidth = 960.f;
constexpr float kRowHeight = 236.f;
constexpr int kSeasons = 4;

constexpr const char* kSeasonTitles[kSeasons] = {texts::challenge::kFirstSeason, texts::challenge::kSecondSeason,
                                                 texts::challenge::kThirdSeason, texts::challenge::kFourthSeason};

// The remainder of a negative number is negative in C++, hence the added kSeasons: -1 gives 3, and
// 5 gives 1.
int WrapSeason(int index) { return ((index % kSeasons) + kSeasons) % kSeasons; }

// Drags on the list move its rows.
// Scrolls the list with a drag or the mouse wheel. On the list's catch (the gaps) and
// on the rows' parent, since a drag or a wheel over a row climbs from the row.
class ListDrag : public engine::Component, public engine::IDragHandler, public engine::IScrollHandler {
public:
    ChallengeLevelManager* owner = nullptr;
    // Takes a change of scroll offset; a positive one moves the rows up and brings later rows into
    // view.
    std::function<void(float)> scrollBy;
    float wheelStep = 0.f;
    void OnDrag(const engine::PointerEventData& e) override {
        if (scrollBy) scrollBy(e.delta.y);
    }
    // A wheel turned up (delta.y > 0) brings the rows above back.
    void OnScroll(const engine::PointerEventData& e) override {
        if (scrollBy) scrollBy(-e.delta.y * wheelStep);
    }
};

}  // namespace

// ---- the table ----

std::vector<std::shared_ptr<ChallengeItem>> ChallengeLevelManager::MakeChallenges(int seasonIndex) {
    // Groups are named from 1, season indexes count from 0: season 0 reads group "1".
    const std::string group = std::to_string(seasonIndex + 1);
    const auto levels = LevelProfileStore::LevelsOfGroup(group);
    const std::vector<int> sizes = ChallengeRules::ChallengeSizes(seasonIndex, static_cast<int>(levels.size()));
    std::vector<std::shared_ptr<ChallengeItem>> items;
    // Runs on across the challenges, so each starts where the one before ended: sizes 3 and 4 take
    // levels 0 to 2 and 3 to 6. The sizes must not add up to more than the number of levels, as
    // the index is not checked.
    std::size_t next = 0;
    for (std::size_t c = 0; c < sizes.size(); ++c) {
        auto item = std::make_shared<ChallengeItem>();
        item->group = group;
        item->SeasonIndex = seasonIndex;
        item->ChallengeID = static_cast<int>(c) + 1;
        item->ChallengeCount = static_cast<int>(sizes.size());
        for (int k = 0; k < sizes[c]; ++k) item->levels.push_back(levels[next++]->name);
        // Only the first challenge of the first season is described, and only when the season has
        // at least kTutorialLevels levels. The other descriptions stay empty, which hides that
        // label in the row.
        if (seasonIndex == 0 && c == 0 && levels.size() >= static_cast<std::size_t>(ChallengeRules::kTutorialLevels))
            item->Description = ChallengeRules::kTutorialDescription;
        items.push_back(item);
    }
    return items;
}

void ChallengeLevelManager::LoadChallenge(int id) {
    // The list's season is only the fallback: a run in progress overrides it on the next line.
    // With neither, the season stays -1 and the call throws.
    int season = instance ? instance->CurrentSeassonIndex : -1;
    if (const ChallengeItem* run = ChallengeItem::CurrentActiveChallenge.get()) season = run->SeasonIndex;
    if (season < 0)
        throw std::logic_error("ChallengeLevelManager: no season to open challenge " + std::to_string(id) + " in");
    const std::string group = std::to_string(season + 1);
    auto found = ChallengeItems.find(id);
    // Challenge numbers restart at 1 in each season, so finding the id is not enough; the group
    // must match too, or the same number from another season would open.
    if (found == ChallengeItems.end() || !found->second || found->second->group != group) {
        // The table of another season (or none): the run's own season is rebuilt.
        ChallengeItems.clear();
        // Items made here have no row attached. Their row references are empty, which
        // UpdateChallengItemInfo tolerates.
        for (auto& item : MakeChallenges(season)) ChallengeItems[item->ChallengeID] = item;
        found = ChallengeItems.find(id);
    }
    if (found == ChallengeItems.end())
        throw std::out_of_range("ChallengeLevelManager: season " + group + " has no challenge " + std::to_string(id));
    found->second->OpenThisChallenge();
}

void ChallengeLevelManager::InitData() {
    // The flag makes the set-up run once; later starts return before opening a commit.
    if (SecurePlayerPrefs::GetBool(SPPKey::ChallengeLevelsIsInitilized, false)) return;
    PlayerDataCommit outcome;
    SecurePlayerPrefs::SetBool(SPPKey::ChallengeLevelsIsInitilized, true);
    const std::string first = LevelProfile::LevelName(1);
    // Writes back the value already stored, or true when there is none, so a first level that was
    // visited before keeps its false. A first level absent from the profile is skipped.
    if (LevelProfileStore::FindLevel(first))
        LevelProfileStore::SetBool(first, LPK::isFirstLoading,
                                   LevelProfileStore::GetBool(first, LPK::isFirstLoading, true));
    outcome.Commit();
}

// ---- the window ----

void ChallengeLevelManager::Awake() {
    PublishAs(instance);
    if (window) window->SetActive(false);
    if (LuckingTouch) LuckingTouch->SetActive(false);
    if (rawChallengeItemRow) rawChallengeItemRow->SetActive(false);
    // The slides return to this height, so it must be read before the panel is first moved off it.
    if (panel) restY_ = panel->anchoredPosition().y;
}

// The inverse of setScroll. With a row unit of 260, content at y 560 gives 560 - 120 - (570 - 130)
// = 0, the first row at the top.
float ChallengeLevelManager::ScrollOffset() const {
    return challengeItemsContent
               ? challengeItemsContent->anchoredPosition().y + kRowsCentre - (kListTop - row_height_unit / 2)
               : 0.f;
}

void ChallengeLevelManager::setScroll(float offset) {
    if (!challengeItemsContent) return;
    const float rows = static_cast<float>(rows_.size());
    // How far the list can scroll: the rows' total height less the 1510 between kListTop and
    // kListBottom. Ten rows of 260 leave 1090; five rows take 1300 and fit, so the room is 0 and
    // the list stays put.
    const float room = std::max(0.f, rows * row_height_unit - (kListTop - kListBottom));
    offset = std::clamp(offset, 0.f, room);
    // Half a unit is taken off because a row is placed by its centre: offset 0 puts the first
    // row's centre at 440 in the panel, and offset 100 puts it at 540.
    challengeItemsContent->SetAnchoredPosition({0, kListTop - row_height_unit / 2 + offset - kRowsCentre});
}

void ChallengeLevelManager::ShowLevelWindow(int groupID, bool isPlayVFX) {
    if (busy_) return;
    // Asked only when a hook is installed. The message returns before busy_ is raised, so the list
    // can still be opened afterwards.
    if (LastUnlockedSeasonIndex && SecurePlayerPrefs::GetBool(SPPKey::DBv2ComplateAllLevel, false)) {
        const std::optional<int> last = LastUnlockedSeasonIndex();
        if (last && groupID == *last + 1) {
            MessageBox::Show(texts::level_map::kWaitForUpdate, texts::level_map::kCheckUpdate, texts::common::kClose,
                             MessageBox::Mode::MultiLine, [] { StoreIntent::OpenAPP(StoreIntent::kGamePackage); }, {});
            return;
        }
    }
    // Raised here and not inside the coroutine, because opening first waits for the end of the
    // frame; a second call in that frame would otherwise restart it.
    busy_ = true;
    // Also ends the scroll to the last unlocked row, which opening goes on with after it has
    // dropped busy_.
    engine::StopTask(task_);
    task_ = MyAnimationClass::Run(opening(groupID, isPlayVFX), this);
}

void ChallengeLevelManager::buildRows(int seasonIndex) {
    // Rows and table are emptied together so that both describe the same season. A challenge being
    // played survives this through CurrentActiveChallenge.
    for (engine::GameObject* row : rows_) engine::Destroy(row);
    rows_.clear();
    ChallengeItems.clear();
    CurrentSeassonIndex = seasonIndex;
    // There are four pictures and titles, so a fifth season (index 4) shows those of index 0.
    const int picture = WrapSeason(seasonIndex);
    if (seassonBG)
        seassonBG->sprite = engine::Sprite::Create("challenge_list_bg_" + std::to_string(picture), engine::kCanvasWidth,
                                                   engine::kCanvasHeight);
    for (std::size_t i = 0; i < SeassonTitle.size(); ++i)
        if (SeassonTitle[i]) SeassonTitle[i]->SetActive(static_cast<int>(i) == picture);

    using namespace WindowBuild;
    for (const auto& item : MakeChallenges(seasonIndex)) {
        // Stored before the row is made; the row's parts are then attached to this same item,
        // which is how a refresh through the table reaches the screen.
        ChallengeItems[item->ChallengeID] = item;
        const int index = item->ChallengeID - 1;
        // Rows hang down from the content's origin: with a unit of 260, challenge 1 sits at 0 and
        // challenge 3 at -520.
        engine::GameObject* row = Node("Row" + std::to_string(item->ChallengeID),
                                       challengeItemsContent ? challengeItemsContent->gameObject() : nullptr,
                                       {0, -row_height_unit * static_cast<float>(index)}, {kRowWidth, kRowHeight});
        rows_.push_back(row);
        auto* back = row->AddComponent<engine::Image>();
        back->sprite = engine::Sprite::Create("challenge_row", kRowWidth, kRowHeight);
        auto* button = row->AddComponent<engine::Button>();
        item->button = button;

        // Right: what the row is (locked, done, the one to play).
        engine::GameObject* icon = Node("Icon", row, {370, 0}, {170, 170});
        item->AvatarGlow = Picture("Glow", icon, {0, 0}, {200, 200}, "challenge_avatar_glow")->gameObject();
        item->AvatarIcon = Picture("Avatar", icon, {0, 0}, {160, 160}, "challenge_avatar")->gameObject();
        item->LockIcon = Picture("Lock", icon, {0, 0}, {150, 150}, "challenge_lock")->gameObject();
        item->GreenTickIcon = Picture("GreenTick", icon, {0, 0}, {150, 150}, "challenge_tick")->gameObject();

        engine::RtlText* info = Label("Info", row, {70, 56}, {400, 76}, 50);
        info->SetBold(true);
        info->color = engine::Color::FromHex("#4A2C17");  // the row is a button: ink, not a caption
        info->SetAlignment(engine::TextAnchor::MiddleRight);
        item->ChallengeInfo = info;
        engine::RtlText* description = Label("Description", row, {70, 2}, {400, 50}, 34);
        description->SetAlignment(engine::TextAnchor::MiddleRight);
        description->color = engine::Color::FromHex("#1C7A82");
        item->ChallengeDescription = description;

        // Left: the stars and the gifts.
        engine::GameObject* stars = Node("Stars", row, {-180, 40}, {300, 100});
        for (int s = 0; s < 3; ++s) {
            const float side = s == 1 ? 96.f : 80.f;
            // The unlit star stays at full opacity under the lit one, so it shows through when the
            // lit one is dimmed to StarOffValue. The middle star is larger and 8 higher.
            Picture("Off" + std::to_string(s), stars, {-95.f + 95.f * s, s == 1 ? 8.f : 0.f}, {side, side}, "star_off");
            engine::Image* on = Picture("Star" + std::to_string(s), stars, {-95.f + 95.f * s, s == 1 ? 8.f : 0.f},
                                        {side, side}, "star_on");
            item->Stars[static_cast<std::size_t>(s)] = on->gameObject()->AddComponent<engine::CanvasGroup>();
            if (s == 2) item->Star3 = on->gameObject();
        }
        engine::Image* gift = Picture("Gift", row, {-412, 40}, {84, 84}, "gift_icon");
        item->GiftIcon = gift->gameObject();
        engine::RtlText* count = Label("Count", gift->gameObject(), {58, -4}, {44, 60}, 46);
        count->SetBold(true);
        count->color = engine::Color::FromHex("#A8322A");
        item->GiftCountInChallenge = count;

        // Bottom: the score bar, its cover shrinking as the stars fill it.
        engine::GameObject* bar = Node("Bar", row, {-80, -60}, {640, 56});
        Picture("Track", bar, {0, 0}, {640, 56}, "challenge_row_bar");
        engine::Image* cover = Picture("Cover", bar, {0, 0}, {640, 56}, "challenge_row_bar_cover");
        cover->type = engine::Image::Type::Filled;
        cover->fillMethod = engine::Image::FillMethod::Horizontal;
        // The cover is anchored at the right end, so a smaller fillAmount uncovers the track from
        // the left.
        cover->fillOrigin = engine::Image::Right;
        item->LevelStatusFillBar = cover;
        engine::RtlText* score = Label("Score", bar, {0, 0}, {600, 56}, 32);
        score->SetBold(true);
        score->color = engine::Color::FromHex("#3D2410");
        item->LevelStatusText = score;

        // A weak reference keeps the listener from holding the item alive after the table is
        // cleared; a press on such a row then does nothing.
        std::weak_ptr<ChallengeItem> weak = item;
        button->onClick.AddListener([this, weak] {
            auto chosen = weak.lock();
            // The lock is read from the profile again at the press, not taken from the last
            // refresh. Presses during a slide are dropped, not queued.
            if (!chosen || busy_ || !open_ || chosen->IsLocked()) return;
            busy_ = true;
            engine::StopTask(task_);
            task_ = MyAnimationClass::Run(openChallenge(chosen), this);
        });
    }
}

engine::Task ChallengeLevelManager::opening(int groupID, bool isPlayVFX) {
    co_await engine::EndOfFrame{};
    const int seasonIndex = groupID - 1;
    // Rows are kept when the same season is reopened; only their contents are refreshed below.
    if (seasonIndex != CurrentSeassonIndex || ChallengeItems.empty() || rows_.empty()) buildRows(seasonIndex);
    int lastUnlocked = 0;
    int index = 0;
    // The map goes in ascending challenge number, so index matches the row's position.
    // lastUnlocked ends as the furthest unlocked row, or 0 if all are locked.
    for (const auto& [id, item] : ChallengeItems) {
        item->UpdateChallengItemInfo();
        if (!item->IsLocked()) lastUnlocked = index;
        ++index;
    }
    if (isPlayVFX) SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    if (window) window->SetActive(true);
    open_ = true;
    setScroll(0);

    const float height = panel ? panel->sizeDelta().y : engine::kCanvasHeight;
    // Starts one and a half panel heights above the resting place: a panel 1000 high starts 1500
    // above it.
    if (panel) panel->SetAnchoredPosition({panel->anchoredPosition().x, restY_ + 1.5f * height});
    if (canvasGroup)
        co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, 0.f, 1.f, LoadAnimation.Speed * 0.5f);
    // The sound plays once either way: before the window appears when isPlayVFX is set, otherwise
    // here after the fade.
    if (!isPlayVFX) SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    if (panel)
        co_await MyAnimationClass::MoveRectTransform(panel, {panel->anchoredPosition().x, restY_}, LoadAnimation.Speed,
                                                     LoadAnimation.Transation);
    // Pushed only once the panel has arrived, so the list's back action cannot close it halfway
    // through the slide.
    OnBackEventListener::PushAction([this] { hideing(); });
    // Dropped before the scroll below, so a row can be pressed or the list closed while it is
    // still scrolling.
    busy_ = false;

    // The first five rows fit in the list's height, so scrolling starts only when the furthest
    // unlocked row is past the fourth.
    if (lastUnlocked >= 4) {
        const float from = ScrollOffset();
        // Puts that row third from the top: row index 6 gives 4 * 260 = 1040. Near the end
        // setScroll limits it; with eight rows the room is 570, so the list stops there.
        const float to = static_cast<float>(lastUnlocked - 2) * row_height_unit;
        float t = 0;
        while (t < LoadScroll.Speed) {
            co_await engine::NextFrame{};
            t += engine::Time::deltaTime();
            const float p = std::clamp(t / LoadScroll.Speed, 0.f, 1.f);
            setScroll(from + (to - from) * (LoadScroll.Transation ? LoadScroll.Transation->Evaluate(p) : p));
        }
        // Lands on the exact target, whatever value the curve gave on the last frame.
        setScroll(to);
    }
}

// The item is taken by value, so the coroutine keeps it alive across its waits even if the table
// is rebuilt meanwhile.
engine::Task ChallengeLevelManager::openChallenge(std::shared_ptr<ChallengeItem> item) {
    // Pops twice where the close button pops once; the list itself pushed only one action, in
    // opening.
    OnBackEventListener::PopAction("");
    OnBackEventListener::PopAction("");
    if (LuckingTouch) LuckingTouch->SetActive(true);
    const float height = panel ? panel->sizeDelta().y : engine::kCanvasHeight;
    if (panel)
        co_await MyAnimationClass::MoveRectTransform(panel, {panel->anchoredPosition().x, restY_ + 1.5f * height},
                                                     LoadAnimation.Speed, LoadAnimation.Transation);
    // Loading a level can destroy this component along with the menu. The reference is a local of
    // the coroutine, so it can be tested afterwards, and no member may be touched before that
    // test.
    engine::ObjectRef<ChallengeLevelManager> self(this);
    item->OpenThisChallenge();
    if (!self) co_return;
    if (LuckingTouch) LuckingTouch->SetActive(false);
    if (canvasGroup) co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, 0.f, LoadAnimation.Speed / 3);
    if (window) window->SetActive(false);
    // Reached only if the component outlived the load; it then returns to the closed state and can
    // be opened again.
    open_ = false;
    busy_ = false;
}

void ChallengeLevelManager::hideing() {
    // open_ is set only by opening, so a call on a closed list does nothing and starts no slide.
    if (!open_) return;
    busy_ = true;
    engine::StopTask(task_);
    task_ = MyAnimationClass::Run(closing(), this);
}

engine::Task ChallengeLevelManager::closing() {
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_2);
    const float height = panel ? panel->sizeDelta().y : engine::kCanvasHeight;
    if (panel)
        co_await MyAnimationClass::MoveRectTransform(panel, {panel->anchoredPosition().x, restY_ + 1.5f * height},
                                                     LoadAnimation.Speed / 1.5f, LoadAnimation.Transation);
    if (canvasGroup) co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, 0.f, LoadAnimation.Speed / 3);
    if (window) window->SetActive(false);
    // Cleared only after the panel is gone, so IsOpen stays true throughout the slide; busy_ is
    // what holds off presses meanwhile.
    open_ = false;
    busy_ = false;
}

ChallengeLevelManager* ChallengeLevelManager::Build(engine::GameObject* parent) {
    using namespace WindowBuild;
    // Awake uses window, panel, LuckingTouch and the row template, which are assigned only after
    // AddComponent returns. It must not run before they are set, or the window would not be hidden
    // and restY_ would keep its default of -40.
    engine::AwakeBatch batch;
    const engine::Vec2 screen{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::GameObject* root = Node("ChallengeLevelWindow", parent, {0, 0}, screen);
    auto* manager = root->AddComponent<ChallengeLevelManager>();
    engine::GameObject* win = Node("Window", root, {0, 0}, screen);
    manager->window = win;
    manager->canvasGroup = win->AddComponent<engine::CanvasGroup>();
    engine::Image* background = Picture("Background", win, {0, 0}, screen, "challenge_list_bg_0");
    background->raycastTarget = true;  // the menu below takes no presses
    manager->seassonBG = background;

    engine::GameObject* panelGo = Node("Panel", win, {0, 0}, screen);
    manager->panel = panelGo->transform();
    engine::GameObject* list =
        Node("List", panelGo, {0, (kListTop + kListBottom) / 2}, {screen.x, kListTop - kListBottom});
    // A fully transparent picture that still takes presses, so a drag that begins in a gap between
    // rows reaches the list.
    auto* listCatch = list->AddComponent<engine::Image>();
    listCatch->sprite = engine::Sprite::Create("window_dim", screen.x, kListTop - kListBottom);
    listCatch->color = engine::Color(0, 0, 0, 0);
    listCatch->raycastTarget = true;
    // 236 plus a gap of 24 gives 260. Set before the content's position and the wheel step, which
    // both use it.
    manager->row_height_unit = kRowHeight + 24.f;
    engine::GameObject* rowsArea = Node("Rows", panelGo, {0, kRowsCentre}, {screen.x, kRowsTop - kListBottom});
    rowsArea->AddComponent<engine::RectMask>();
    engine::GameObject* content =
        Node("Content", rowsArea, {0, kListTop - manager->row_height_unit / 2 - kRowsCentre}, {kRowWidth, 0});
    manager->challengeItemsContent = content->transform();
    for (engine::GameObject* at : {list, content}) {
        auto* drag = at->AddComponent<ListDrag>();
        // Each move starts from the present, already limited offset, so dragging past an end
        // builds up nothing that must be dragged back.
        drag->scrollBy = [manager](float dy) { manager->setScroll(manager->ScrollOffset() + dy); };
        drag->wheelStep = manager->row_height_unit;
    }
    // The rows are made in code; the template keeps their size for the layout.
    manager->rawChallengeItemRow = Node("RowTemplate", panelGo, {0, 0}, {kRowWidth, kRowHeight});

    // Drawn over the rows, so rows scrolled up pass under it.
    engine::GameObject* header = Node("Header", panelGo, {0, kHeaderY}, {screen.x, 260});
    Picture("Strip", header, {0, 0}, {screen.x, 260}, "challenge_list_header")->raycastTarget = true;
    for (int s = 0; s < kSeasons; ++s) {
        engine::RtlText* title = Label("Title" + std::to_string(s), header, {0, 10}, {700, 120}, 72);
        title->SetText(kSeasonTitles[s]);
        title->SetBold(true);
        title->color = engine::Color::FromHex("#FFF8E8");
        // All titles start hidden; buildRows shows the one for the season's picture.
        title->gameObject()->SetActive(false);
        manager->SeassonTitle.push_back(title->gameObject());
    }
    engine::Button* close = ButtonNode("Close", header, {-430, 10}, {110, 110}, "button_close_small");
    close->onClick.AddListener([manager] {
        if (manager->open_ && !manager->busy_) {
            // hideing leaves the back action alone, so the button takes it off first; otherwise it
            // would remain after the list has closed.
            OnBackEventListener::PopAction("");
            manager->hideing();
        }
    });

    // Made after the window under the same root, so it lies over the whole list. Awake hides it,
    // and openChallenge shows it while a run is starting.
    engine::Image* blocker = Picture("LuckingTouch", root, {0, 0}, screen, "window_dim");
    blocker->color = engine::Color(0, 0, 0, 0);
    blocker->raycastTarget = true;
    manager->LuckingTouch = blocker->gameObject();

    manager->LoadAnimation.Speed = 0.5f;
    // Goes past the target and settles: at 0.8 of the time the value is 1.04. A panel 1000 high
    // that slides 1500 therefore dips 60 below its resting place before coming back.
    manager->LoadAnimation.Transation = engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.8f, 1.04f, 0, 0}, {1, 1, 0, 0}});
    manager->LoadScroll.Speed = 0.6f;
    manager->LoadScroll.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return manager;
}
