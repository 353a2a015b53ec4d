/*
 * Presents a won level. Show fills in texts, coins and gift icons, shrinks what will grow and
 * opens the window; OnWindowShown then starts the sequence coroutine, which grows the word, stars
 * and gifts and ends with the buttons. Next, retry, close and back compete for one decision, which
 * Show resets; the video button does not use it up. Coins are either the amounts the session
 * stored with the stars or amounts worked out here. Show empties giftRewards_, and sequence uses
 * its size as the index of the next gift.
 */
#include "progression/WinnerWindowManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "ads_analytics/AdvertiseManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "progression/WinRewards.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/SoundManager.h"

WinnerWindowManager* WinnerWindowManager::instance = nullptr;

namespace {

void SetScale(engine::RectTransform* rect, float s) {
    if (rect) rect->SetLocalScale(engine::Vec3{s, s, 1});
}

// An unreadable profile counts as "not used yet", so the window still opens and the label shows
// the amount with the star bonus.
bool CurrentLevelPlayedAD() {
    try {
        return LevelProfileStore::GetBool(LevelProfileStore::CurrentLevelName(), Enums::LevelPropertyKey::IsPlayedAD,
                                          false);
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("WinnerWindowManager: level profile unreadable: ") + ex.what());
        return false;
    }
}

}  // namespace

// The pointer leads into the session object, so ask again after every wait instead of keeping it.
const GameManager::WinCoins* WinnerWindowManager::StoredCoins() {
    GameManager* session = GameManager::instance;
    return session && session->StoredWinCoins().stored ? &session->StoredWinCoins() : nullptr;
}

void WinnerWindowManager::Awake() {
    PublishAs(instance);
    GameWindows::WinnerWindowManager = this;
    // The level's place is worked out once here and reused by every Show, so the counter describes
    // the level that was current when the window awoke.
    computeLevelPosition();
    WindowManger::Awake();
}

void WinnerWindowManager::OnDestroy() {
    // The registration is cleared only while it still names this window; another window that has
    // registered since keeps its entry.
    if (GameWindows::WinnerWindowManager == this) GameWindows::WinnerWindowManager = nullptr;
}

void WinnerWindowManager::computeLevelPosition() {
    // Zero means unknown: an unreadable profile leaves the counter at "0/0", and a level missing
    // from its group gives "0/N". A found level counts from 1, so the third of twenty shows
    // "3/20".
    levelIndex = levelCount = 0;
    try {
        const std::string current = LevelProfileStore::CurrentLevelName();
        const auto levels = LevelProfileStore::LevelsOfGroup(LevelProfileStore::CurrentGroupName());
        levelCount = static_cast<int>(levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->name == current) levelIndex = static_cast<int>(i) + 1;
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("WinnerWindowManager: level profile unreadable: ") + ex.what());
    }
}

// The action is taken by reference to the member, so a press runs whatever callback the latest
// Show stored. An empty callback still plays the sound and gives up the back action.
void WinnerWindowManager::onButton(GameCallback& action, bool terminal) {
    if (!IsShown()) return;
    // Leaving the level (next, retry) is taken once; the video may be asked again
    // after an advertisement that did not pay.
    if (terminal && !decide()) return;
    // This concerns only the video: once next, retry, close or back has claimed the decision, a
    // late press on the video button is dropped.
    if (IsDecided() && !terminal) return;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    popBackAction();
    if (action) action();
}

void WinnerWindowManager::Show(int starCount, int newStars, GameCallback NextLevelCallBack,
                               GameCallback TryAgainCallBack, GameCallback PlayADCallBack) {
    StarCount = starCount;
    next_ = std::move(NextLevelCallBack);
    tryAgain_ = std::move(TryAgainCallBack);
    playAD_ = std::move(PlayADCallBack);
    // Without this reset, a decision taken in an earlier win would leave next, retry, close and
    // back dead in this one.
    resetDecision();
    sequenceDone_ = false;
    giftRewards_.clear();
    // A sequence left from an earlier Show has to end first, or it would go on paying gifts and
    // growing nodes alongside the new one. It would also keep OnWindowShown from starting the new
    // one.
    engine::StopTask(sequence_);

    // 1. back action and buttons
    pushBackAction([this] {
        if (decide()) LoadFirstMenu();
    });
    if (NextLevel) {
        // Show can run more than once on the same window; without the removal one press would fire
        // a listener for each earlier win.
        NextLevel->onClick.RemoveAllListeners();
        NextLevel->onClick.AddListener([this] { onButton(next_, true); });
    }
    if (TryAgain) {
        TryAgain->onClick.RemoveAllListeners();
        TryAgain->onClick.AddListener([this] { onButton(tryAgain_, true); });
    }
    if (PlayAD) {
        PlayAD->onClick.RemoveAllListeners();
        PlayAD->onClick.AddListener([this] { onButton(playAD_, false); });
    }
    if (CloseButton) {
        CloseButton->onClick.RemoveAllListeners();
        CloseButton->onClick.AddListener([this] {
            // Visibility is tested before decide(), so a press on a hidden window does not use up
            // the single decision.
            if (!IsShown() || !decide()) return;
            popBackAction();
            LoadFirstMenu();
        });
    }

    // 2. praise word for the stars of this attempt
    WinShow::PickPraiseWord(Word, OneStarWords, TwoStarWords, ThreeStarWords, starCount);

    // 3. video bonus
    if (PlayADCoinText) PlayADCoinText->SetText(WinRewards::PlayADLabel(starCount, CurrentLevelPlayedAD()));

    // 4. the word pair
    if (MessageText)
        MessageText->SetText(GameManager::instance ? WinRewards::WordPairText(GameManager::instance->CurentStep) : "");

    // 5. place in the season
    if (LevelState) LevelState->SetText(std::to_string(levelIndex) + "/" + std::to_string(levelCount));

    // 6. coins for new stars (stored with the stars when the session did so already)
    const GameManager::WinCoins* stored = StoredCoins();
    // Two new stars without a stored record give trunc(1.5 x 2) = 3 coins. Stored amounts go to
    // ShowDeposit and freshly worked out ones to AddCoin; the gifts in sequence keep the same
    // pairing.
    const int reward = stored ? stored->stars : WinRewards::StarRewardCoin(newStars);
    if (reward > 0 && CoinManager::instance) {
        if (stored)
            CoinManager::instance->ShowDeposit(reward);
        else
            CoinManager::instance->AddCoin(reward);
    }

    // 7. gift icons
    ActiveGiftIcons.clear();
    // All icons go dark first, since the previous win may have shown more gifts than this one.
    for (engine::Image* icon : GiftIcons)
        if (icon) icon->gameObject()->SetActive(false);
    if (GameManager::instance) {
        const auto& gifts = GameManager::instance->GettedGiftByUser;
        // Two gifts give slots {0, 2}: the first gift goes left, the second right. There are never
        // more slots than gifts, so gifts[i] below stays in range; beyond three gifts only the
        // first three are shown.
        const std::vector<int> slots = WinRewards::GiftIconSlots(static_cast<int>(gifts.size()));
        for (std::size_t i = 0; i < slots.size(); ++i) {
            engine::Image* icon = GiftIcons[static_cast<std::size_t>(slots[i])];
            if (!icon) continue;
            engine::GameObject* gift = gifts[i] ? gifts[i]->gameObject() : nullptr;
            // The gift's picture is expected as its third child. If the child or its image is
            // missing, the icon is still shown and paid, with the sprite it already has.
            engine::GameObject* picture = gift && gift->childCount() > 2 ? gift->GetChild(2) : nullptr;
            if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) icon->sprite = image->sprite;
            icon->gameObject()->SetActive(true);
            ActiveGiftIcons.push_back(icon);
        }
        // Left to right.
        std::sort(ActiveGiftIcons.begin(), ActiveGiftIcons.end(), [this](engine::Image* a, engine::Image* b) {
            // Icons are compared by their place in GiftIcons, because pointer values say nothing
            // about position. This order is also the order in which sequence grows and pays them.
            auto index = [this](engine::Image* x) {
                for (std::size_t k = 0; k < GiftIcons.size(); ++k)
                    if (GiftIcons[k] == x) return k;
                return GiftIcons.size();
            };
            return index(a) < index(b);
        });
    }

    // Everything that grows in later starts small. The praise word and the pair are
    // readable from the first frame (the header is never empty) and grow to full size.
    SetScale(Word.obj, kWordStartScale);
    if (MessageText) SetScale(MessageText->rect(), kWordStartScale);
    WinShow::ResetStarsAndConfetti(StarImages, ConfettiParticles);
    for (engine::Image* icon : ActiveGiftIcons) SetScale(icon->rect(), 0);
    // The sequence shrinks this container to nothing after paying the gifts, so it must be brought
    // back to full size or the next win's icons would stay invisible.
    if (GiftIconsContainer) SetScale(GiftIconsContainer->transform(), 1);
    if (Buttons) Buttons->SetActive(false);

    // 8. banner, window, effect
    AdvertiseManager::ShowBannerAD();
    // OnWindowShown starts the sequence, so the star count, active icons and starting scales must
    // all be in place before this call.
    WindowManger::Show(false);
    SoundManager::PlayWinEffect();
}

void WinnerWindowManager::OnWindowShown() {
    // A repeated notification while the sequence is still running must not start a second one,
    // which would pay the gifts twice.
    if (!sequence_.valid() || !engine::IsTaskRunning(sequence_)) sequence_ = MyAnimationClass::Run(sequence(), this);
}

// Pairs with the banner that Show requests just before opening the window.
void WinnerWindowManager::OnWindowHidden() { AdvertiseManager::HideBannerAD(); }

engine::Task WinnerWindowManager::growStar(engine::RectTransform* star) { return WinShow::GrowStar(star, Stars, this); }

engine::Task WinnerWindowManager::sequence() {
    // The word's speed paces the word, the pair, two of the pauses and the buttons, so a change to
    // it shifts the whole sequence.
    const float wordSpeed = Word.Speed;

    // 1. the play field's gift markers give way to the window's; word and pair grow
    WinShow::HidePlayFieldGifts();
    co_await engine::Seconds{0.3f};
    // Word and pair are started without waiting, so they grow side by side while the sequence
    // moves on to the confetti and the stars.
    if (Word.obj)
        MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(Word.obj, {1, 1}, wordSpeed, Word.Transation),
                              this);
    if (MessageText)
        MyAnimationClass::Run(
            MyAnimationClass::ChangeScaleRectTransform(MessageText->rect(), {1, 1}, wordSpeed, Word.Transation), this);
    if (ConfettiParticles) ConfettiParticles->Play();

    // 2. stars, centre first, then left and right
    co_await engine::Seconds{0.2f};
    // These are indices into StarImages, which is stored left, centre, right. Two stars therefore
    // light the centre and the left one.
    const std::array<int, 3> order{1, 0, 2};
    // The star count comes from the caller, so the second test keeps it inside the three images.
    // Each star is awaited, so the next begins only when the one before has finished growing.
    for (int i = 0; i < StarCount && i < 3; ++i)
        if (engine::RectTransform* star = StarImages[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])])
            co_await growStar(star);

    // 3.
    co_await engine::Seconds{wordSpeed + 0.15f};

    // 4. gifts: each pays a random 20..29 once the coin before it has landed
    if (!ActiveGiftIcons.empty()) {
        for (engine::Image* icon : ActiveGiftIcons) {
            co_await MyAnimationClass::ChangeScaleRectTransform(icon->rect(), {1, 1}, 1.5f * Stars.Speed);
            // The star coins from Show may still be in flight when the first gift is reached, so
            // even that one waits here.
            co_await engine::Until{[] { return CoinSymbolManager::IsStopd; }, 0.f, std::nullopt};
            const GameManager::WinCoins* stored = StoredCoins();
            // Read before the push below, so it is this gift's index. With stored gifts {24, 21}
            // the first icon pays 24 and the second 21; an icon beyond the stored list rolls its
            // own amount.
            const std::size_t k = giftRewards_.size();
            if (stored && k < stored->gifts.size()) {
                const int gift = stored->gifts[k];
                giftRewards_.push_back(gift);
                if (CoinManager::instance) CoinManager::instance->ShowDeposit(gift);
            } else {
                const int gift = engine::Random::Range(GameData::MinGiftReward, GameData::MaxGiftReward);
                // The amount is recorded even when there is no CoinManager to receive it, which
                // keeps the index in step with the icons.
                giftRewards_.push_back(gift);
                if (CoinManager::instance) CoinManager::instance->AddCoin(gift);
            }
        }
        // The last gift's coins must land before the icons shrink away.
        co_await engine::Until{[] { return CoinSymbolManager::IsStopd; }, 0.f, std::nullopt};
        co_await engine::Seconds{wordSpeed};
        if (GiftIconsContainer)
            co_await MyAnimationClass::ChangeScaleRectTransform(GiftIconsContainer->transform(), {0, 0}, 0.5f);
    }

    // 6. the buttons
    if (Buttons) {
        // Scaled to zero before being activated, so the buttons never flash up at full size for a
        // frame.
        SetScale(Buttons->transform(), 0);
        Buttons->SetActive(true);
        co_await MyAnimationClass::ChangeScaleRectTransform(Buttons->transform(), {1, 1}, wordSpeed / 2);
    }
    // Reached on every complete run, with or without gifts or buttons; a run stopped by a new Show
    // leaves it false.
    sequenceDone_ = true;
}

WinnerWindowManager* WinnerWindowManager::Build(engine::GameObject* parent) {
    using namespace WindowBuild;
    engine::AwakeBatch batch;
    Frame frame = MakeFrame("WinnerWindow", parent, {960, 1300}, "window_panel_win");
    engine::GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<WinnerWindowManager>();
    window->SetContent(panel, frame.dim);

    window->CloseButton = ButtonNode("Close", panel, {390, 560}, {110, 110}, "button_close_small");

    TakePraiseHeader(*window, BuildPraiseHeader(panel));

    window->MessageText = Label("MessageText", panel, {0, 10}, {860, 120}, 56);
    // WordPairText returns bold and colour tags, which need rich text to be read as markup.
    window->MessageText->SetRichText(true);
    window->LevelState = Label("LevelState", panel, {0, -90}, {300, 70}, 40);

    // The gifts pay and shrink away before the buttons grow, so they share the place below the counter.
    engine::GameObject* gifts = Node("Gifts", panel, {0, -340}, {600, 180});
    window->GiftIconsContainer = gifts;
    // The x positions come out as -180, 0 and 180, giving the left, centre, right order that
    // GiftIconSlots counts on.
    for (int i = 0; i < 3; ++i)
        window->GiftIcons[static_cast<std::size_t>(i)] =
            Picture("Gift" + std::to_string(i), gifts, {-180.f + 180.f * i, 0}, {140, 140}, "gift_icon");

    window->ConfettiParticles = WinConfetti(panel);

    engine::GameObject* buttons = Node("Buttons", panel, {0, -380}, {900, 360});
    window->Buttons = buttons;
    // The three buttons are children of one node, so the sequence can hide and grow them together
    // through that node's scale.
    window->NextLevel = ButtonNode("NextLevel", buttons, {0, 90}, {520, 140}, "button_next_level");
    window->TryAgain = ButtonNode("TryAgain", buttons, {-200, -90}, {300, 130}, "button_try_again");
    window->PlayAD = ButtonNode("PlayAD", buttons, {200, -90}, {300, 130}, "button_play_ad");
    window->PlayADCoinText = Label("CoinText", window->PlayAD->gameObject(), {-30, 0}, {160, 80}, 44);
    window->PlayADCoinText->SetBold(true);
    // A signed amount reads left to right ("+56"), like the chance price and the
    // aid badges; in a right-to-left paragraph the sign would land after the digits.
    window->PlayADCoinText->SetRightToLeft(false);
    return window;
}
