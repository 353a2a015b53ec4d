/*
 * Shows the levels of one season as pages of buttons and starts the level that is pressed.
 * ShowLevelWindow starts the opening coroutine, which borrows pages from PagesPool, fills them
 * from LevelProfileStore and slides the panel in; closing slides it out and recyclePages puts
 * everything back for the next season. open_ stays set from the accepted request until the pages
 * are returned, and openingLevel_ refuses further requests once a level has been chosen. task_
 * holds the current panel movement and is stopped before another one starts.
 */
#include "progression/GameLevelsManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads_analytics/GameAnalytics.h"
#include "economy/StoreIntent.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScroller.h"
#include "engine/ui/Text.h"
#include "persistence/LevelProfileStore.h"
#include "progression/RadialMenuManager.h"
#include "progression/SeassonBG.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"

using LPK = Enums::LevelPropertyKey;

GameLevelsManager* GameLevelsManager::instance = nullptr;

// ---- LevelItem ----

void LevelItem::StarsCount(int n) {
    stars_ = std::clamp(n, 0, static_cast<int>(Stars.size()));
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < stars_);
    if (n == 0) IsLastLevel(true);
}

void LevelItem::IsActive(bool value) {
    active_ = value;
    if (unlockedFace) unlockedFace->SetActive(value);
    if (lockFace) lockFace->SetActive(!value);
}

void LevelItem::IsLastLevel(bool value) {
    last_ = value;
    if (!highlight) return;
    if (value) {
        highlight->Play("LastLevel");
    } else {
        highlight->Stop();
        // A stopped clip can leave the item at whatever size it had reached.
        highlight->rect()->SetLocalScale(1.f);
    }
}

// The sound answers each press, but a shake in progress is not restarted.
void LevelItem::Refuse() {
    SoundManager::playSound(MyAudio::SoundName::LockedEffect);
    if (!shaking_) StartTask(shake());
}

// Runs on unscaled time, so a changed time scale does not affect it. The sine makes three full
// periods while (1 - x) shrinks it: at x = 1/12 the sine is 1 and the rotation 9 * 11/12 = 8.25.
engine::Task LevelItem::shake() {
    shaking_ = true;
    engine::RectTransform* rt = rect();
    const float start = engine::Time::unscaledTime();
    for (float t = 0; t < kShakeSeconds; t = engine::Time::unscaledTime() - start) {
        // Three swings that die away.
        const float x = t / kShakeSeconds;
        rt->SetLocalRotation(9.f * std::sin(x * 6.f * 3.14159265f) * (1.f - x));
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing x = 1, so the upright position is set here.
    rt->SetLocalRotation(0);
    shaking_ = false;
}

// ---- the window ----

void GameLevelsManager::Awake() {
    PublishAs(instance);
    if (window) window->SetActive(false);
    if (LuckingTouch) LuckingTouch->SetActive(false);
    // Wired once for the object's life; swipes and arrow presses both report their new page
    // through OnPageChange.
    if (HSS) HSS->onPageChange.AddListener([this](int index) { OnPageChange(index); });
    if (NextPageButton) NextPageButton->onClick.AddListener([this] { SetNextPage(); });
    if (PreviousPageButton) PreviousPageButton->onClick.AddListener([this] { SetPreviusePage(); });
}

float GameLevelsManager::panelHeight() const { return rectTransform ? rectTransform->size().y : 0.f; }

int GameLevelsManager::ActivePageCount() const { return HSS ? HSS->pageCount() : 0; }

// Items come in page order, then child order; children without a LevelItem are skipped. Items
// hidden in unused slots are included.
std::vector<LevelItem*> GameLevelsManager::ActiveItems() const {
    std::vector<LevelItem*> out;
    if (!HSS) return out;
    for (engine::GameObject* page : HSS->pages())
        for (int i = 0; i < page->childCount(); ++i)
            if (auto* item = page->GetChild(i)->GetComponent<LevelItem>()) out.push_back(item);
    return out;
}

engine::GameObject* GameLevelsManager::takePage() {
    // The page is not detached here, so the caller has to move it out of the pool before asking
    // again, or it gets the same one. With an empty pool and no makePage the result is null.
    if (PagesPool && PagesPool->childCount() > 0) return PagesPool->GetChild(0);
    return makePage ? makePage() : nullptr;
}

void GameLevelsManager::ShowLevelWindow(int groupID, bool isPlayVFX) {
    if (open_ || openingLevel_) return;  // a second press while it opens
    RadialMenuManager* wheel = RadialMenuManager::instance;
    // With all levels complete, the season after the last unlocked one has no levels to show: if
    // LastUnlockedSeasonIndex is 4, group 5 brings up the update message instead of the window.
    if (wheel && wheel->DBv2ComplateAllLevel && groupID == wheel->LastUnlockedSeasonIndex + 1) {
        MessageBox::Show(kWaitForUpdateText, kCheckUpdateCaption, kCloseCaption, MessageBox::Mode::MultiLine,
                         [] { StoreIntent::OpenAPP(StoreIntent::kGamePackage); }, {});
        return;
    }
    // Set before the coroutine runs, because opening() waits for the end of the frame and a second
    // press could come before then.
    open_ = true;
    engine::StopTask(task_);
    task_ = StartTask(opening(groupID, isPlayVFX));
}

engine::Task GameLevelsManager::opening(int groupID, bool isPlayVFX) {
    if (isPlayVFX) SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    co_await engine::EndOfFrame{};
    // Groups count from 1 and the art from 0, so group 3 uses index 2. Seasons beyond the supplied
    // art reuse the last background and title.
    currentSeassonIndex = groupID - 1;
    const auto season = static_cast<std::size_t>(std::max(0, currentSeassonIndex));
    if (background && !seassonBG.empty()) background->sprite = seassonBG[std::min(season, seassonBG.size() - 1)];
    for (std::size_t i = 0; i < SeassonTitle.size(); ++i)
        if (SeassonTitle[i]) SeassonTitle[i]->SetActive(i == std::min(season, SeassonTitle.size() - 1));
    if (window) window->SetActive(true);
    if (LuckingTouch) LuckingTouch->SetActive(false);

    const std::vector<const LevelProfileLevel*> levels = LevelProfileStore::LevelsOfGroup(std::to_string(groupID));
    // Rounds up: if a page held 9 levels, 20 levels would give (20 + 8) / 9 = 3 pages, and no
    // levels give 0.
    const int pages = (static_cast<int>(levels.size()) + kLevelsPerPage - 1) / kLevelsPerPage;
    allLevelPages = pages;
    while (static_cast<int>(PagesIcon.size()) < pages && makePageIcon) PagesIcon.push_back(makePageIcon());
    for (int p = 0; p < pages; ++p) {
        if (p < static_cast<int>(PagesIcon.size()) && PagesIcon[p]) {
            PagesIcon[p]->gameObject()->SetActive(true);
            PagesIcon[p]->sprite = IdlePageIcon;
            // The dots read as the pages turn: right to left, the first page's dot on the right.
            const float order = HSS && HSS->rightToLeft ? -1.f : 1.f;
            // Centres the row on 0. For three pages read right to left, the dots sit at +1, 0 and
            // -1 times pageIconSpacing.
            PagesIcon[p]->rect()->SetAnchoredPosition({order * (p - (pages - 1) / 2.f) * pageIconSpacing, 0});
        }
        if (engine::GameObject* page = takePage()) {
            // Added at once, before the next takePage call looks at the pool's first child again.
            HSS->AddPage(page);
            page->SetActive(true);
        }
    }
    // Copies: a press may change the profile these pointers live in.
    std::vector<LevelProfileLevel> data;
    for (const LevelProfileLevel* l : levels) data.push_back(*l);
    for (std::size_t k = 0; k < data.size(); ++k) {
        const int page = static_cast<int>(k) / kLevelsPerPage, slot = static_cast<int>(k) % kLevelsPerPage;
        // Fewer pages than planned may exist when takePage returned null; the remaining levels are
        // then left out.
        if (page >= HSS->pageCount()) break;
        engine::GameObject* pageGo = HSS->pages()[static_cast<std::size_t>(page)];
        if (slot < pageGo->childCount())
            if (auto* item = pageGo->GetChild(slot)->GetComponent<LevelItem>()) LevelItemConfigure(item, data[k]);
    }
    // Opens on the page of the first level that is unlocked but not completed, or on page 1 if
    // there is none.
    int startPage = 1;
    for (std::size_t k = 0; k < data.size(); ++k)
        if (!data[k].completed && !data[k].locked) {
            startPage = static_cast<int>(k) / kLevelsPerPage + 1;
            break;
        }
    // Dropped back to 1 so that OnPageChange does not work from the page left by the previous
    // season.
    currentPageIndex = 1;
    HSS->SetStartingPage(startPage - 1);
    OnPageChange(startPage - 1);

    // The back entry can outlast this object, so the reference is tested before use.
    engine::ObjectRef<GameLevelsManager> self(this);
    OnBackEventListener::PushAction([self] {
        if (self) self->hideing();
    });

    const float h = panelHeight();
    // Parks the panel one and a half heights above its rest position; a height of 1000 puts it
    // 1500 higher, and the last step brings it down.
    if (rectTransform) rectTransform->SetAnchoredPosition({rectTransform->anchoredPosition().x, kRestY + 1.5f * h});
    if (canvasGroup)
        co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, 0.f, 1.f, LoadAnimation.Speed * 0.5f);
    // The tap sound plays once either way: at the press when isPlayVFX is set, otherwise here
    // after the fade.
    if (!isPlayVFX) SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    if (SeassonBG::IsShown()) {
        // Shared with the callback, which may still fire after Back has stopped this coroutine and
        // its locals are gone.
        auto hidden = std::make_shared<bool>(false);
        SeassonBG::Hide([hidden] { *hidden = true; });
        engine::Until wait{[hidden] { return *hidden; }, 0.f, std::nullopt};
        co_await wait;
    }
    if (rectTransform)
        co_await MyAnimationClass::MoveRectTransform(rectTransform, {rectTransform->anchoredPosition().x, kRestY},
                                                     LoadAnimation.Speed, LoadAnimation.Transation);
}

// Adds listeners without removing old ones, so a reused item must have been through recyclePages
// first. A locked item gets only the refusal; its stars and text stay as they were reset.
void GameLevelsManager::LevelItemConfigure(LevelItem* levelItem, const LevelProfileLevel& levelData) {
    levelItem->gameObject()->SetActive(true);
    levelItem->IsActive(!levelData.locked);
    if (levelData.locked) {
        if (levelItem->button) levelItem->button->onClick.AddListener([levelItem] { levelItem->Refuse(); });
        return;
    }
    levelItem->StarsCount(levelData.GetInt(LPK::StarsCount, 0));
    if (levelItem->itemText) levelItem->itemText->SetText(levelData.argument);
    // Copied into the listener because levelData belongs to a vector that ends with opening().
    const std::string name = levelData.name;
    if (levelItem->button) levelItem->button->onClick.AddListener([this, name] { openLevel(name); });
}

void GameLevelsManager::openLevel(std::string name) {
    if (openingLevel_) return;
    // Looked up again at the press, since the profile may have changed after the page was filled.
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level || level->locked) return;
    // Set only after the checks, so a refused press leaves the window usable.
    openingLevel_ = true;
    const std::string group = level->group;
    // Read before SetBool below clears the stored flag. A level with no stored value counts as a
    // first opening; leaving it unfinished and coming back reports OpenNewLevelInOtherTime.
    const bool first = level->GetBool(LPK::isFirstLoading, true);
    if (level->completed)
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenOldLevel);
    else if (first)
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenNewLevel);
    else
        GameAnalytics::StartLevel(group, name, LevelStartType::OpenNewLevelInOtherTime);
    OnBackEventListener::PopAction("GameLevelsManager");
    OnBackEventListener::PopAction("GameLevelsManager");
    if (LuckingTouch) LuckingTouch->SetActive(true);
    GameManager::CurentLevelIsFirst = first;
    if (first) LevelProfileStore::SetBool(name, LPK::isFirstLoading, false);
    // The opening slide may still be running and would pull the panel against the exit slide.
    engine::StopTask(task_);
    const float h = panelHeight();
    // Handed to the exit slide so loading follows the movement; without a panel to move it runs at
    // once.
    auto load = [name] { LevelProfileStore::LoadLevel(name); };
    if (!rectTransform) {
        load();
        return;
    }
    task_ = MyAnimationClass::Run(
        MyAnimationClass::MoveRectTransform(rectTransform, {rectTransform->anchoredPosition().x, kRestY + 1.5f * h},
                                            LoadAnimation.Speed, LoadAnimation.Transation, load),
        this);
}

void GameLevelsManager::HideLevelWindow() {
    if (!open_ || openingLevel_) return;
    // Closing from code has to remove the back entry that opening() pushed; the entry's own
    // callback goes straight to hideing().
    OnBackEventListener::PopAction("GameLevelsManager");
    hideing();
}

void GameLevelsManager::hideing() {
    if (!open_ || openingLevel_) return;
    engine::StopTask(task_);
    task_ = StartTask(closing());
}

engine::Task GameLevelsManager::closing() {
    openingLevel_ = false;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_2);
    // The cover may still be up when Back comes during the opening.
    if (SeassonBG::IsShown()) SeassonBG::Hide({});
    // Leaves faster than it came: with LoadAnimation.Speed at 0.6 the slide gets 0.4 and the fade
    // 0.2.
    const float h = panelHeight();
    if (rectTransform)
        co_await MyAnimationClass::MoveRectTransform(rectTransform,
                                                     {rectTransform->anchoredPosition().x, kRestY + 1.5f * h},
                                                     LoadAnimation.Speed / 1.5f, LoadAnimation.Transation);
    if (canvasGroup) co_await MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, 0.f, LoadAnimation.Speed / 3.f);
    if (window) window->SetActive(false);
    // Pages go back before open_ is cleared, so a new ShowLevelWindow cannot start filling pages
    // while old ones are still in the scroller.
    recyclePages();
    open_ = false;
}

// Undoes what opening() and LevelItemConfigure set, so pages can serve any season.
void GameLevelsManager::recyclePages() {
    if (!HSS) return;
    for (engine::GameObject* page : HSS->RemoveAllPages()) {
        for (int i = 0; i < page->childCount(); ++i) {
            auto* item = page->GetChild(i)->GetComponent<LevelItem>();
            if (!item) continue;
            item->gameObject()->SetActive(false);
            item->IsActive(false);
            item->StarsCount(0);
            // Has to follow StarsCount(0), which switches the highlight on.
            item->IsLastLevel(false);
            item->rect()->SetLocalRotation(0);  // a shake cut short
            // Without this a reused item would also open the level it showed before.
            if (item->button) item->button->onClick.RemoveAllListeners();
            if (item->itemText) item->itemText->SetText("");
        }
        page->SetActive(false);
        if (PagesPool) page->SetParent(PagesPool);
    }
    for (int p = 0; p < allLevelPages && p < static_cast<int>(PagesIcon.size()); ++p) {
        if (!PagesIcon[p]) continue;
        PagesIcon[p]->sprite = IdlePageIcon;
        PagesIcon[p]->gameObject()->SetActive(false);
    }
    for (engine::GameObject* title : SeassonTitle)
        if (title) title->SetActive(false);
}

// index counts from 0 and currentPageIndex from 1. The old dot is dimmed before the new one is
// lit, so a repeated call with the same page still ends with its dot lit.
void GameLevelsManager::OnPageChange(int index) {
    const int previous = currentPageIndex - 1;
    if (previous >= 0 && previous < static_cast<int>(PagesIcon.size()) && PagesIcon[previous])
        PagesIcon[previous]->sprite = IdlePageIcon;
    currentPageIndex = index + 1;
    if (index >= 0 && index < static_cast<int>(PagesIcon.size()) && PagesIcon[index])
        PagesIcon[index]->sprite = ActivePageIcon;
    updateArrows();
}

void GameLevelsManager::updateArrows() {
    // Of three pages, the first shows only the next arrow and the last only the previous one; with
    // no pages both are hidden.
    if (NextPageButton) NextPageButton->gameObject()->SetActive(currentPageIndex < ActivePageCount());
    if (PreviousPageButton) PreviousPageButton->gameObject()->SetActive(currentPageIndex > 1);
}

void GameLevelsManager::SetNextPage() {
    // The arrow keys reach this even when the button is hidden, so the limit is checked again; at
    // the last page only the sound plays. currentPageIndex itself changes in OnPageChange.
    if (currentPageIndex < ActivePageCount()) HSS->NextScreen();
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_2);
}

void GameLevelsManager::SetPreviusePage() {
    if (currentPageIndex > 1) HSS->PreviousScreen();
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_2);
}

void GameLevelsManager::Update() {
    // Keys are ignored while a message box is up, so they do not turn pages behind it.
    if (!open_ || openingLevel_ || MessageBox::IsShowing()) return;
    // The arrow key toward the next page's side turns to it.
    const bool rtl = HSS && HSS->rightToLeft;
    if (engine::Input::GetKeyDown(rtl ? engine::KeyCode::Left : engine::KeyCode::Right)) SetNextPage();
    if (engine::Input::GetKeyDown(rtl ? engine::KeyCode::Right : engine::KeyCode::Left)) SetPreviusePage();
}
