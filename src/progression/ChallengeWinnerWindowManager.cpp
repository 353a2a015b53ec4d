/*
 * Pays out a finished run and then plays the celebration for it. Show wires the buttons, stores
 * stars, gifts and coins through storeOutcome, and prepares the pictures before it opens the
 * window. OnWindowShown then starts the sequence, which only displays amounts already credited, so
 * leaving early costs the player nothing. Each way out passes through decide(), shared by the back
 * action, the close button and the two terminal buttons, so that a single one takes effect.
 */
#include "progression/ChallengeWinnerWindowManager.h"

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
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/ChallengeRules.h"
#include "progression/WinRewards.h"
#include "puzzle/GameManager.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/SoundManager.h"

using SPPKey = Enums::SPPKey;
using LPK = Enums::LevelPropertyKey;

ChallengeWinnerWindowManager* ChallengeWinnerWindowManager::instance = nullptr;

namespace {

void SetScale(engine::RectTransform* rect, float s) {
    if (rect) rect->SetLocalScale(engine::Vec3{s, s, 1});
}

}  // namespace

void ChallengeWinnerWindowManager::Awake() {
    PublishAs(instance);
    GameWindows::ChallengeWinnerWindowManager = this;
    // Hidden until the sequence brings it up for a caught gift.
    if (giftObject) giftObject->SetActive(false);
    computeChallengePosition();
    WindowManger::Awake();
}

void ChallengeWinnerWindowManager::OnDestroy() {
    // Cleared only while it still names this window, so the end of an old window does not remove a
    // newer one.
    if (GameWindows::ChallengeWinnerWindowManager == this) GameWindows::ChallengeWinnerWindowManager = nullptr;
}

// Finds the run's place by walking the season's items in their container order, counting from 1.
// The third of eight gives 3 and 8, shown as "3/8"; without a current run both stay 0.
void ChallengeWinnerWindowManager::computeChallengePosition() {
    challangeIndex = challangeCount = 0;
    const ChallengeItem* run = ChallengeItem::CurrentActiveChallenge.get();
    if (!run) return;
    challangeCount = static_cast<int>(ChallengeLevelManager::ChallengeItems.size());
    int position = 0;
    for (const auto& [id, item] : ChallengeLevelManager::ChallengeItems) {
        ++position;
        if (item.get() == run) challangeIndex = position;
    }
}

// Common path of the wired buttons. A terminal button must win decide() and is dropped if another
// exit was taken first; the video button does not decide, but is ignored once something else has.
// The back action is removed before the callback, which may lead away from this window.
void ChallengeWinnerWindowManager::onButton(GameCallback& action, bool terminal) {
    if (!IsShown()) return;
    if (terminal && !decide()) return;
    if (IsDecided() && !terminal) return;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    popBackAction();
    if (action) action();
}

// Settles the run once per Show and keeps the single amounts for the display. The fields are
// cleared first, so without a run, or with one that has no levels, the window shows no stars and
// no coins from an earlier time.
void ChallengeWinnerWindowManager::storeOutcome() {
    starCoins_ = 0;
    giftRewards_.clear();
    NewStars = 0;
    ChallengeItem* run = ChallengeItem::CurrentActiveChallenge.get();
    if (!run || run->levels.empty()) return;
    // Opened before the first write and committed after the deposit, so the completion mark, the
    // rating counter and the coins form one outcome. New writes for it belong between the two.
    PlayerDataCommit outcome;
    const std::string& last = run->levels.back();
    // The last level's profile carries the mark for the whole challenge. It has to be read before
    // it is set below, or no completion would count as the first.
    const bool firstCompletion = !LevelProfileStore::GetBool(last, LPK::IsChallengeComplated, false);
    // With 7 stars caught and 5 held at the opening, a first completion pays for 7 and a later one
    // for 2.
    NewStars = ChallengeRules::NewStars(run->StarCatchedInGame, run->StarCountInOpening, firstCompletion);
    if (firstCompletion) {
        LevelProfileStore::SetBool(last, LPK::IsChallengeComplated, true);
        // Counts first completions until the player has rated; ChallengeRun::RatingRule reads this
        // counter and sets it back.
        if (!SecurePlayerPrefs::GetBool(SPPKey::UserRated, false))
            SecurePlayerPrefs::SetInt(SPPKey::ChallengeComplateCountForRate,
                                      SecurePlayerPrefs::GetInt(SPPKey::ChallengeComplateCountForRate, 0) + 1);
    }
    starCoins_ = WinRewards::StarRewardCoin(NewStars);
    int total = starCoins_;
    // The gifts are drawn here and not in the sequence, because the total has to be known for the
    // deposit. The sequence later shows these same numbers one by one.
    for (int i = 0; i < GameManager::GettedGiftByUserCount; ++i) {
        const int gift = engine::Random::Range(GameData::MinGiftReward, GameData::MaxGiftReward);
        giftRewards_.push_back(gift);
        total += gift;
    }
    // Without a CoinManager in the scene the coins still reach the stored balance.
    if (CoinManager::instance)
        CoinManager::instance->Deposit(total);
    else
        CoinManager::AddToStoredBalance(total);
    outcome.Commit();
}

void ChallengeWinnerWindowManager::Show(GameCallback NextChallengeCallBack, GameCallback TryAgainCallBack,
                                        GameCallback PlayADCallBack) {
    next_ = std::move(NextChallengeCallBack);
    tryAgain_ = std::move(TryAgainCallBack);
    playAD_ = std::move(PlayADCallBack);
    // The window can be shown more than once, so the earlier decision and any sequence still
    // running are cleared before the new callbacks can be used.
    resetDecision();
    sequenceDone_ = false;
    engine::StopTask(sequence_);

    pushBackAction([this] {
        if (decide()) LoadFirstMenu();
    });
    // The buttons keep a pointer to the member callbacks, not to Show's parameters, which are gone
    // by the time of a click. Old listeners are removed first, or a second Show would fire each
    // action twice.
    auto wire = [this](engine::Button* button, GameCallback* action, bool terminal) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, action, terminal] { onButton(*action, terminal); });
    };
    wire(NextChallange, &next_, true);
    wire(TryAgain, &tryAgain_, true);
    // Not terminal: pressing it leaves the window undecided, so the other exits still work
    // afterwards.
    wire(PlayAD, &playAD_, false);
    if (CloseButton) {
        CloseButton->onClick.RemoveAllListeners();
        CloseButton->onClick.AddListener([this] {
            if (!IsShown() || !decide()) return;
            popBackAction();
            LoadFirstMenu();
        });
    }

    // 1. the run's outcome, stored before anything is shown
    storeOutcome();

    // 2. the rating
    const ChallengeItem* run = ChallengeItem::CurrentActiveChallenge.get();
    // The rating uses the best stars of all levels and not those caught in this run, so it can
    // differ from what NewStars pays for.
    StarCount = run ? ChallengeRules::StarRating(run->BestStarsSum(), run->LevelCount()) : 0;

    // 3. praise word: 0 and 1 share the one-star list
    WinShow::PickPraiseWord(Word, OneStarWords, TwoStarWords, ThreeStarWords, StarCount);

    // 4. video bonus of the rating
    bool playedAD = false;
    // The outcome is already stored here, so an unreadable profile must not stop the window from
    // opening. It is logged and the bonus is treated as not yet taken.
    try {
        playedAD = LevelProfileStore::GetBool(LevelProfileStore::CurrentLevelName(), LPK::IsPlayedAD, false);
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("ChallengeWinnerWindowManager: level profile unreadable: ") + ex.what());
    }
    if (PlayADCoinText) PlayADCoinText->SetText(WinRewards::PlayADLabel(StarCount, playedAD));

    // 5. place in the season
    if (ChallangeIndex) ChallangeIndex->SetText(std::to_string(challangeIndex) + "/" + std::to_string(challangeCount));

    // 6. coins for new stars (stored above)
    if (starCoins_ > 0 && CoinManager::instance) CoinManager::instance->ShowDeposit(starCoins_);

    // Brings the word, stars, confetti, gift and buttons to their starting state before the window
    // appears, so nothing from an earlier showing is seen.
    SetScale(Word.obj, WinShow::kPraiseStartScale);
    WinShow::ResetStarsAndConfetti(StarImages, ConfettiParticles);
    if (giftObject) giftObject->SetActive(false);
    if (Buttons) Buttons->SetActive(false);

    AdvertiseManager::ShowBannerAD();
    WindowManger::Show(false);
    SoundManager::PlayWinEffect();
}

void ChallengeWinnerWindowManager::OnWindowShown() {
    // Starts the celebration unless one is still running, so a repeated call does not play it
    // twice at once. Show stops the old task, which lets a new showing begin afresh.
    if (!sequence_.valid() || !engine::IsTaskRunning(sequence_)) sequence_ = MyAnimationClass::Run(sequence(), this);
}

void ChallengeWinnerWindowManager::OnWindowHidden() { AdvertiseManager::HideBannerAD(); }

engine::Task ChallengeWinnerWindowManager::growStar(engine::RectTransform* star) {
    return WinShow::GrowStar(star, Stars, this);
}

// Runs in order: praise word with confetti, stars one after another, gifts one after another, then
// the buttons. The buttons come last, so the player cannot press them during the payout; closing
// stays possible throughout.
engine::Task ChallengeWinnerWindowManager::sequence() {
    const float wordSpeed = Word.Speed;
    WinShow::HidePlayFieldGifts();
    co_await engine::Seconds{0.3f};
    // Not awaited, so the word grows while the confetti plays and the first star follows 0.2
    // seconds later.
    if (Word.obj)
        MyAnimationClass::Run(MyAnimationClass::ChangeScaleRectTransform(Word.obj, {1, 1}, wordSpeed, Word.Transation),
                              this);
    if (ConfettiParticles) ConfettiParticles->Play();

    co_await engine::Seconds{0.2f};
    // Stars grow in the order of index 1, 0, 2: a rating of 2 fills images 1 and 0 and leaves 2
    // empty. A missing image is skipped but still uses up its turn.
    const std::array<int, 3> order{1, 0, 2};
    for (int i = 0; i < StarCount && i < 3; ++i)
        if (engine::RectTransform* star = StarImages[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])])
            co_await growStar(star);

    co_await engine::Seconds{wordSpeed + 0.15f};

    // Every gift caught in the run: the gift pops, pays its stored draw, and is caught.
    if (!giftRewards_.empty()) {
        auto* animator = giftObject ? giftObject->GetComponent<engine::Animator>() : nullptr;
        for (int gift : giftRewards_) {
            // Waits for the coins still flying, at first those of the star reward that Show
            // started, so that the amounts do not run into each other.
            co_await engine::Until{[] { return CoinSymbolManager::IsStopd; }, 0.f, std::nullopt};
            if (giftObject) {
                if (giftIcon && !giftImagesIcon.empty())
                    giftIcon->sprite = giftImagesIcon[static_cast<std::size_t>(
                        engine::Random::Range(0, static_cast<int>(giftImagesIcon.size())))];
                giftObject->SetActive(true);
                if (animator) animator->SetTrigger("start");
            }
            // Display only: the gift is already part of the total deposited in storeOutcome.
            // Depositing here would pay it twice.
            if (CoinManager::instance) CoinManager::instance->ShowDeposit(gift);
            co_await engine::Seconds{0.05f};
            if (animator) animator->SetTrigger("catch");
        }
        // The last gift's coins come to rest before the buttons take over its place.
        co_await engine::Until{[] { return CoinSymbolManager::IsStopd; }, 0.f, std::nullopt};
    }

    if (Buttons) {
        // Shrunk to 0 before being activated, otherwise the buttons could appear at full size
        // before they grow.
        SetScale(Buttons->transform(), 0);
        Buttons->SetActive(true);
        co_await MyAnimationClass::ChangeScaleRectTransform(Buttons->transform(), {1, 1}, wordSpeed / 2);
    }
    sequenceDone_ = true;
}

ChallengeWinnerWindowManager* ChallengeWinnerWindowManager::Build(engine::GameObject* parent) {
    using namespace WindowBuild;
    // Holds back Awake until the fields below are filled; it hides giftObject, which would still
    // be null if it ran at AddComponent.
    engine::AwakeBatch batch;
    Frame frame = MakeFrame("ChallengeWinnerWindow", parent, {960, 1300}, "window_panel_win");
    engine::GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<ChallengeWinnerWindowManager>();
    window->SetContent(panel, frame.dim);

    window->CloseButton = ButtonNode("Close", panel, {390, 560}, {110, 110}, "button_close_small");

    TakePraiseHeader(*window, BuildPraiseHeader(panel));

    window->ChallangeIndex = Label("ChallangeIndex", panel, {0, 20}, {400, 90}, 60);
    window->ChallangeIndex->SetBold(true);

    // The gift pops where the buttons will be, before they grow.
    engine::GameObject* gift = Node("Gift", panel, {0, -240}, {180, 180});
    window->giftObject = gift;
    window->giftIcon = Picture("Picture", gift, {0, 0}, {180, 180}, "gift_0");
    // Three pictures, from which the sequence picks one at random for each gift.
    window->giftImagesIcon = Sprites("gift_", 3, {180, 180});
    auto* animator = gift->AddComponent<engine::Animator>();
    engine::AnimationClip pop("GiftStart");
    // Pops from 0.2 past full size to 1.15 at 0.25 seconds and settles at 1 after 0.4.
    pop.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 0.2f}, {0.25f, 1.15f}, {0.4f, 1}}));
    engine::AnimationClip caught("GiftCatch");
    // Swells to 1.3 and shrinks to 0, so a caught gift disappears without being deactivated.
    caught.AddTrack("", engine::AnimatedProperty::Scale, engine::AnimationCurve({{0, 1}, {0.2f, 1.3f}, {0.5f, 0}}));
    animator->AddState("Hidden");
    animator->AddState("Start", pop);
    animator->AddState("Catch", caught);
    // The trigger names here and in the next line must match the SetTrigger calls in sequence().
    animator->AddTransition("", "start", "Start");
    animator->AddTransition("", "catch", "Catch");

    window->ConfettiParticles = WinConfetti(panel);

    engine::GameObject* buttons = Node("Buttons", panel, {0, -380}, {900, 360});
    // The three buttons share this parent, so the sequence can reveal and scale them together. The
    // close button hangs on the panel instead and is there from the start.
    window->Buttons = buttons;
    window->NextChallange = ButtonNode("NextChallange", buttons, {0, 90}, {520, 140}, "button_next_challenge");
    window->TryAgain = ButtonNode("TryAgain", buttons, {-200, -90}, {300, 130}, "button_try_again");
    window->PlayAD = ButtonNode("PlayAD", buttons, {200, -90}, {300, 130}, "button_play_ad");
    window->PlayADCoinText = Label("CoinText", window->PlayAD->gameObject(), {-30, 0}, {160, 80}, 44);
    window->PlayADCoinText->SetBold(true);
    return window;
}
