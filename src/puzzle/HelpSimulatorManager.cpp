#include "puzzle/HelpSimulatorManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/OnBackEventListener.h"

HelpSimulatorManager* HelpSimulatorManager::instance = nullptr;
bool HelpSimulatorManager::isHelpEnabeledFlag = false;
std::function<bool()> HelpSimulatorManager::isChallengeMode;

namespace {

engine::Task Fade(engine::CanvasGroup* group, float from, float to, float seconds) {
    if (!group) co_return;
    co_await MyAnimationClass::ChangeCanvasGroupAlpha(group, from, to, seconds);
}

engine::Task FadeTo(engine::CanvasGroup* group, float to, float seconds) {
    if (!group) co_return;
    co_await MyAnimationClass::ChangeCanvasGroupAlpha(group, to, seconds);
}

engine::Rect WorldBox(const engine::RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMax() > b.yMin() && a.yMin() < b.yMax();
}

constexpr float kHandBob = 20.f;   // the tapping hand moves up and down about this much
constexpr float kHandStep = 20.f;  // along the element's bottom edge

}  // namespace

// ---- a step ----

MiniDishScript* UIHelpItem::Tile() const {
    GameManager* gm = GameManager::instance;
    if (!gm) return nullptr;
    for (MiniDishScript* md : gm->MiniDishsOnGrid)
        if (md && md->orderCharInWord == miniDishOrderWordIntex) return md;
    return nullptr;
}

void UIHelpItem::lift(engine::GameObject* element) {
    // The element itself is drawn above the dimming: what the player sees is the
    // real thing, letter and all.
    lifted_ = element;
    if (!element || element->GetComponent<engine::Canvas>()) return;
    liftCanvas_ = element->AddComponent<engine::Canvas>();
    liftCanvas_->sortingOrder = HelpSimulatorManager::kLiftedOrder;
}

void UIHelpItem::drop() {
    if (liftCanvas_ && lifted_ && engine::IsAlive(engine::ObjectRef<engine::GameObject>(lifted_)))
        engine::Destroy(liftCanvas_);
    liftCanvas_ = nullptr;
    lifted_ = nullptr;
}

void UIHelpItem::ShowItem() {
    GameManager* gm = GameManager::instance;
    if (isPauseGameWhenEnabled && gm) {
        gm->PauseGame();
        pausedIt_ = true;
    }
    engine::RectTransform* element = rectTransformItem;
    if (isMiniDish) {
        MiniDishScript* tile = Tile();
        element = tile ? tile->rect() : nullptr;
    } else if (element) {
        currentActive = element->gameObject()->activeSelf();
        element->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
    if (element) {
        // The step's hit area takes the element's place on screen.
        rect()->SetPosition(element->position().xy());
        rect()->SetSizeDelta(element->size());
        rect()->SetLocalScale(element->lossyScale().x > 0 ? element->lossyScale().x : 1.f);
        if (manager && manager->HandsPointerPool) placeHand(*element);
        lift(element->gameObject());
    }
    if (ownButton) {
        ownButton->onClick.RemoveAllListeners();
        ownButton->onClick.AddListener([this] { forward(); });
        // Only the element's own press moves a step that has one.
        ownButton->interactable = isMiniDish || clickItem;
    }
    shown_ = true;
    if (manager) {
        // Presses reach the step's own hit area through the fade layer.
        if (manager->fadeBGCanvasGroup) manager->fadeBGCanvasGroup->blocksRaycasts = false;
        MyAnimationClass::Run(FadeTo(manager->fadeBGCanvasGroup, 0.f, 0.5f), manager);
    }
}

// The hand points up at the element's bottom edge, so it never hides what it shows. Below
// the element it could hide a tile still on the grid (the dish has the grid right under
// it): then it slides along the edge (the edge of the round shape the element's box holds:
// the dish, a tile, a round button) to the nearest place where it covers none. Under an
// element at the screen's bottom (the aid buttons) it would be off screen: there it hangs
// from the element's top edge, pointing down.
void UIHelpItem::placeHand(const engine::RectTransform& element) {
    engine::RectTransform* pool = manager->HandsPointerPool;
    const engine::Vec2 half{element.size().x * element.lossyScale().x / 2.f,
                            element.size().y * element.lossyScale().y / 2.f};
    const engine::Vec2 centre = element.worldCenter();
    bool down = false;
    auto edgeAt = [&](float dx) {
        const float t = half.x > 0 ? std::min(1.f, std::abs(dx) / half.x) : 1.f;
        const float rise = half.y * std::sqrt(1.f - t * t);
        return engine::Vec2{centre.x + dx, down ? centre.y + rise : centre.y - rise};
    };
    auto place = [&](engine::Vec2 at) {
        pool->SetPosition(at);
        pool->SetLocalRotation(down ? 180.f : 0.f);
    };
    // The hand's box around the point it touches, as it bobs.
    engine::Vec2 offset{0, -70.f}, size{150.f, 150.f};
    if (handPointer) {
        const engine::RectTransform& hand = handPointer->rect();
        const engine::Vec2 scale = hand.lossyScale();
        offset = {hand.anchoredPosition().x * scale.x, hand.anchoredPosition().y * scale.y};
        size = {hand.sizeDelta().x * scale.x, hand.sizeDelta().y * scale.y};
    }
    auto handAt = [&](engine::Vec2 at) {
        const engine::Vec2 o = down ? engine::Vec2{-offset.x, -offset.y} : offset;
        return engine::Rect{at.x + o.x - size.x / 2.f, at.y + o.y - size.y / 2.f - kHandBob, size.x,
                            size.y + 2.f * kHandBob};
    };
    down = handAt(edgeAt(0)).yMin() < -engine::kCanvasHeight / 2.f;
    place(edgeAt(0));
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    std::vector<engine::Rect> tiles;
    for (MiniDishScript* md : gm->MiniDishsOnGrid)
        if (md && md->gameObject()->activeInHierarchy() && md->rect() != &element)
            tiles.push_back(WorldBox(*md->rect()));
    auto clear = [&](engine::Vec2 at) {
        const engine::Rect h = handAt(at);
        return std::none_of(tiles.begin(), tiles.end(), [&](const engine::Rect& t) { return Overlaps(h, t); });
    };
    // Not past the last third of the way to the side, where the edge turns away.
    for (float d = 0.f; d <= half.x * 0.7f; d += kHandStep)
        for (float dx : {d, -d})
            if (clear(edgeAt(dx))) {
                place(edgeAt(dx));
                return;
            }
}

void UIHelpItem::forward() {
    if (!shown_) return;
    if (isMiniDish) {
        MiniDishScript* tile = Tile();
        if (GameManager* gm = GameManager::instance) gm->ResumeGame();
        if (tile) tile->Tap();
    } else if (clickItem) {
        // The aid only works on a running level.
        if (pausedIt_) {
            if (GameManager* gm = GameManager::instance) gm->ResumeGame();
            pausedIt_ = false;
        }
        clickItem->onClick.Invoke();
    } else {
        return;  // the next-step button moves this one
    }
    HideItem();
}

void UIHelpItem::HideItem() {
    if (!shown_) return;
    shown_ = false;
    if (pausedIt_) {
        if (GameManager* gm = GameManager::instance) gm->ResumeGame();
        pausedIt_ = false;
    }
    drop();
    if (!isMiniDish && rectTransformItem) rectTransformItem->gameObject()->SetActive(currentActive);
    if (handPointer) handPointer->SetActive(false);
    if (ownButton) ownButton->onClick.RemoveAllListeners();
    gameObject()->SetActive(false);
    if (manager) {
        if (manager->fadeBGCanvasGroup) manager->fadeBGCanvasGroup->blocksRaycasts = true;
        MyAnimationClass::Run(FadeTo(manager->fadeBGCanvasGroup, manager->defualtFadeValue, 0.25f), manager);
        manager->isShowNextHelpItem = true;
    }
}

// ---- the lessons ----

void HelpSimulatorManager::Awake() {
    PublishAs(instance);
    GameWindows::HelpSimulatorManager = this;
    if (backgroundCanvasGroup) backgroundCanvasGroup->alpha = 0;
    if (fadeBGCanvasGroup) fadeBGCanvasGroup->alpha = 0;
    if (content) content->SetActive(false);
    normalNextHelpCG_ = NextHelpButtonCG;
    if (ShowNextHelpInChallengeBarDecsription) ShowNextHelpInChallengeBarDecsription->gameObject()->SetActive(false);
    for (engine::GameObject* pool :
         {HelpItemsPool1, HelpItemsPool2, HelpItemsPool3, HelpItemsPool3Challenge, HelpItemsPool5, HelpItemsPoolGift}) {
        if (!pool) continue;
        for (int i = 0; i < pool->childCount(); ++i) {
            engine::GameObject* step = pool->GetChild(i);
            if (auto* item = step->GetComponent<UIHelpItem>()) item->manager = this;
            for (int k = 0; k < step->childCount(); ++k)
                if (auto* sub = step->GetChild(k)->GetComponent<UIHelpItem>()) sub->manager = this;
            step->SetActive(false);
        }
    }
}

void HelpSimulatorManager::OnDestroy() {
    if (GameWindows::HelpSimulatorManager == this) GameWindows::HelpSimulatorManager = nullptr;
    if (running_) {
        isHelpEnabeledFlag = false;
        OnBackEventListener::AllowToBack = true;
    }
}

void HelpSimulatorManager::CloseHelpSimulator() {
    if (GameWindows::HelpSimulatorManager == this) GameWindows::HelpSimulatorManager = nullptr;
    if (instance == this) instance = nullptr;
    engine::Destroy(gameObject());
}

void HelpSimulatorManager::Show(int level) {
    if (running_) return;
    running_ = true;
    OnBackEventListener::AllowToBack = false;
    gameObject()->SetActive(true);
    if (content) content->SetActive(true);
    isHelpEnabeledFlag = true;
    StartTask(open(level));
}

void HelpSimulatorManager::ShowGiftHelp() {
    if (HelpItemsPoolGift && HelpItemsPoolGift->childCount() > 0 && GameManager::instance &&
        GameManager::instance->dishScript && !GameManager::instance->dishScript->SettedGifts.empty()) {
        engine::GameObject* step = HelpItemsPoolGift->GetChild(0);
        UIHelpItem* item = step->GetComponent<UIHelpItem>();
        if (!item && step->childCount() > 0) item = step->GetChild(0)->GetComponent<UIHelpItem>();
        if (item) item->rectTransformItem = GameManager::instance->dishScript->SettedGifts.front()->transform();
    }
    Show(kGiftLesson);
}

void HelpSimulatorManager::ShowNextHelpItem() {
    if (current_) current_->HideItem();
    isShowNextHelpItem = true;
}

UIHelpItem* HelpSimulatorManager::StepItem(engine::GameObject* pool, int i) {
    if (!pool || i < 0 || i >= pool->childCount()) return nullptr;
    engine::GameObject* stepGo = pool->GetChild(i);
    UIHelpItem* item = stepGo->GetComponent<UIHelpItem>();
    if (!item && stepGo->childCount() > 0) item = stepGo->GetChild(0)->GetComponent<UIHelpItem>();
    return item;
}

void HelpSimulatorManager::fadedMessage(engine::GameObject* pool, int i) {
    // The guide's message goes in while the guide is faded out, well before it shows:
    // the renderer lays it out ahead instead of in the frame the guide appears.
    if (!TextMessage || !HelpAvatar || HelpAvatar->alpha > 0.f) return;
    UIHelpItem* next = StepItem(pool, i);
    TextMessage->SetText(next ? next->MSG : "");
}

engine::Task HelpSimulatorManager::open(int level) {
    fadedMessage(poolOf(level), 0);
    co_await engine::Seconds{1.f};
    co_await Fade(backgroundCanvasGroup, 0.f, defualtFadeValue, 0.5f);
    co_await ShowHelpItems(level);
}

engine::GameObject* HelpSimulatorManager::poolOf(int level) const {
    switch (level) {
        case 1: return HelpItemsPool1;
        case 2: return HelpItemsPool2;
        case 3:
            return isChallengeMode && isChallengeMode() && HelpItemsPool3Challenge ? HelpItemsPool3Challenge
                                                                                   : HelpItemsPool3;
        case 5: return HelpItemsPool5;
        case kGiftLesson: return HelpItemsPoolGift;
        default: return nullptr;
    }
}

engine::CanvasGroup* HelpSimulatorManager::panelOf(engine::Button* button) const {
    if (!button) return nullptr;
    if (button == ShowNextHelp) return normalNextHelpCG_;
    return button->gameObject()->GetComponent<engine::CanvasGroup>();
}

void HelpSimulatorManager::setDimming(bool shown) {
    for (engine::CanvasGroup* layer : {backgroundCanvasGroup, fadeBGCanvasGroup})
        if (layer) layer->gameObject()->SetActive(shown);
}

void HelpSimulatorManager::setLessonChrome(bool lesson) {
    for (engine::GameObject* go : hiddenDuringLesson)
        if (go) go->SetActive(!lesson);
}

namespace {

constexpr float kNextButtonDrop = 105.f;  // the next-step button reaches below the bubble
constexpr float kScreenMargin = 20.f;  // top and bottom
constexpr float kTopBarHeight = 150.f;  // the level's top bar stays readable
constexpr float kTileGap = 20.f;

}  // namespace

// Keeps the guide's bubble off the tiles the player taps next: the step's own tile, or,
// for a step that explains, the tiles still on the grid. It moves up or down to the
// nearest clear place on screen (clear of the element it explains too); where there is
// none it stays at its guide.
void HelpSimulatorManager::placeAvatar(UIHelpItem* item) {
    if (!helpAvatarRT || !item) return;
    std::vector<engine::Rect> tiles;
    if (item->isMiniDish) {
        if (MiniDishScript* tile = item->Tile()) tiles.push_back(WorldBox(*tile->rect()));
    } else if (!item->clickItem && GameManager::instance) {
        for (MiniDishScript* md : GameManager::instance->MiniDishsOnGrid)
            if (md && md->gameObject()->activeInHierarchy()) tiles.push_back(WorldBox(*md->rect()));
    }
    if (tiles.empty()) return;
    const engine::Rect avatar = WorldBox(*helpAvatarRT);
    const float y = helpAvatarRT->position().y;
    const float above = avatar.yMax() - y;
    // A step that explains shows its next-step button under the bubble.
    const bool nextButton = !item->clickItem && !item->isMiniDish;
    const float below = y - avatar.yMin() + (nextButton ? kNextButtonDrop : 0.f);
    std::vector<engine::Rect> avoid = tiles;
    if (item->rectTransformItem) avoid.push_back(WorldBox(*item->rectTransformItem));
    auto clearAt = [&](float at, const std::vector<engine::Rect>& rects) {
        if (at + above > engine::kCanvasHeight / 2 - kScreenMargin - kTopBarHeight) return false;
        if (at - below < -engine::kCanvasHeight / 2 + kScreenMargin) return false;
        for (const engine::Rect& r : rects)
            if (r.xMax() > avatar.xMin() && r.xMin() < avatar.xMax() && r.yMax() > at - below && r.yMin() < at + above)
                return false;
        return true;
    };
    if (clearAt(y, tiles)) return;
    std::optional<float> best;
    for (const engine::Rect& r : avoid)
        for (float at : {r.yMax() + below + kTileGap, r.yMin() - above - kTileGap})
            if (clearAt(at, avoid) && (!best || std::abs(at - y) < std::abs(*best - y))) best = at;
    if (best) helpAvatarRT->SetPosition(engine::Vec2{helpAvatarRT->position().x, *best});
}

engine::Task HelpSimulatorManager::ShowHelpItems(int level) {
    OnBackEventListener::AllowToBack = false;
    lesson_ = level;
    engine::GameObject* pool = poolOf(level);
    if (!pool) {
        engine::Log::Error("HelpSimulatorManager: no lesson for level " + std::to_string(level));
        co_await finish();
        co_return;
    }
    setLessonChrome(true);
    // Lesson 3 of a challenge run begins with the run's bar, explained before the level
    // starts: that step has its own next-step button, and the lesson goes on once the
    // player has started the timer.
    const bool challengeLesson = level == 3 && pool == HelpItemsPool3Challenge && pool != HelpItemsPool3;
    if ((level == kGiftLesson || level == 5) && GameManager::instance) GameManager::instance->PauseGame();
    const int steps = pool->childCount();
    auto stepItem = [pool](int i) { return StepItem(pool, i); };
    auto nextMessage = [&](int i) { fadedMessage(pool, i); };
    nextMessage(0);
    for (int i = 0; i < steps; ++i) {
        co_await FadeTo(backgroundCanvasGroup, defualtFadeValue, 0.1f);
        isShowNextHelpItem = false;
        engine::GameObject* stepGo = pool->GetChild(i);
        UIHelpItem* item = stepItem(i);
        if (!item) {
            nextMessage(i + 1);
            continue;
        }
        // A tile step waits for its tile to stand on the grid.
        if (item->isMiniDish) {
            engine::Until wait{[item] {
                                   GameManager* gm = GameManager::instance;
                                   return !gm || (item->Tile() && (gm->GameStatus() == GameStatus::Curently ||
                                                                   gm->GameStatus() == GameStatus::Pause));
                               },
                               0.f, 5.f};
            if (!co_await wait) {  // that letter is not on the grid (already placed)
                nextMessage(i + 1);
                continue;
            }
        }
        current_ = item;
        if (helpAvatarRT && item->helpMessagePointer)
            helpAvatarRT->SetPosition(item->helpMessagePointer->position().xy());
        placeAvatar(item);
        if (TextMessage) TextMessage->SetText(item->MSG);
        for (engine::Button* b : {ShowNextHelp, ShowNextHelpInChallengeBarDecsription})
            if (engine::CanvasGroup* panel = panelOf(b)) {
                panel->alpha = 0;
                panel->gameObject()->SetActive(false);
            }
        if (!item->isMiniDish && item->handPointer) item->handPointer->SetActive(true);
        if (challengeLesson && i == 1) co_await engine::Seconds{0.5f};
        const float shownAt = engine::Time::time();
        co_await Fade(HelpAvatar, 0.f, 1.f, 0.3f);
        stepGo->SetActive(true);
        item->ShowItem();
        while (engine::Time::time() - shownAt < item->forceShowTime) co_await engine::NextFrame{};
        if (!item->clickItem && !item->isMiniDish) {
            engine::Button* next = challengeLesson && i == 0 && ShowNextHelpInChallengeBarDecsription
                                       ? ShowNextHelpInChallengeBarDecsription
                                       : ShowNextHelp;
            NextHelpButtonCG = panelOf(next);
            if (next) {
                next->onClick.RemoveAllListeners();
                next->onClick.AddListener([this] { ShowNextHelpItem(); });
            }
            if (NextHelpButtonCG) {
                NextHelpButtonCG->gameObject()->SetActive(true);
                co_await Fade(NextHelpButtonCG, 0.f, 1.f, 0.3f);
            }
        } else if (item->isMiniDish && item->handPointer) {
            item->handPointer->SetActive(true);
        }
        {
            engine::Until wait{[this] { return isCloseHelpView || isShowNextHelpItem; }, 0.f, std::nullopt};
            co_await wait;
        }
        for (engine::Button* b : {ShowNextHelp, ShowNextHelpInChallengeBarDecsription})
            if (b) b->onClick.RemoveAllListeners();
        if (HelpAvatar) HelpAvatar->alpha = 0;
        if (NextHelpButtonCG) NextHelpButtonCG->gameObject()->SetActive(false);
        if (TextMessage) TextMessage->SetText("");
        if (!isCloseHelpView) nextMessage(i + 1);
        current_ = nullptr;
        if (isCloseHelpView || i == steps - 1) {
            item->HideItem();
            stepGo->SetActive(false);
            co_await engine::Seconds{0.25f};
            break;
        }
        stepGo->SetActive(false);
        if (item->HideBG) co_await FadeTo(backgroundCanvasGroup, 0.f, 0.15f);
        if (item->isMiniDish) {
            co_await engine::Seconds{0.75f};
            if (GameManager::instance) GameManager::instance->PauseGame();
            co_await engine::Seconds{0.5f};
        } else {
            co_await engine::Seconds{0.5f};
        }
        if (challengeLesson && i == 0) {
            // The level is the player's until its timer runs; then the lesson resumes.
            setDimming(false);
            waitingForTimer_ = true;
            engine::Until started{[this] {
                GameManager* gm = GameManager::instance;
                return isCloseHelpView || !gm || gm->IsTimerStarted;
            },
                                  0.f, std::nullopt};
            co_await started;
            waitingForTimer_ = false;
            setDimming(true);
            NextHelpButtonCG = normalNextHelpCG_;
            if (isCloseHelpView) break;
        }
    }
    co_await finish();
}

engine::Task HelpSimulatorManager::finish() {
    setLessonChrome(false);
    setDimming(true);
    NextHelpButtonCG = normalNextHelpCG_;
    isCloseHelpView = false;
    isShowNextHelpItem = false;
    if (GameManager::instance) GameManager::instance->ResumeGame();
    co_await Fade(backgroundCanvasGroup, defualtFadeValue, 0.f, 0.5f);
    if (fadeBGCanvasGroup) fadeBGCanvasGroup->alpha = 0;
    if (content) content->SetActive(false);
    isHelpEnabeledFlag = false;
    running_ = false;
    OnBackEventListener::AllowToBack = true;
}
