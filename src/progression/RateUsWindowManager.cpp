/*
 * Offers the rating window once enough levels are won and remembers the answer. Start shows it
 * when Due says so, and Show wires the answers. Rate and never both set the UserRated flag, which
 * ends the offers for good, while later and back move the required number of wins further on.
 */
#include "progression/RateUsWindowManager.h"

#include "economy/StoreIntent.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"

RateUsWindowManager* RateUsWindowManager::instance = nullptr;

namespace {
bool Rated() { return SecurePlayerPrefs::GetBool(Enums::SPPKey::UserRated, false); }
}  // namespace

int RateUsWindowManager::Wins() {
    int won = 0;
    // Counts completed levels in the profile, so winning the same level again adds nothing.
    for (const LevelProfileLevel& level : LevelProfileStore::Profile().levels) won += level.completed ? 1 : 0;
    return won;
}

bool RateUsWindowManager::Due() {
    if (Rated()) return false;
    // A stored threshold of zero or less switches the offer off.
    return Wins() >= engine::PlayerPrefs::GetInt(kNextOfferKey, kFirstOffer) &&
           engine::PlayerPrefs::GetInt(kNextOfferKey, kFirstOffer) > 0;
}

void RateUsWindowManager::Awake() {
    PublishAs(instance);
    GameWindows::RateUsWindowManager = this;
    WindowManger::Awake();
}

void RateUsWindowManager::Start() {
    // Due since an earlier win: offered as the level opens, over the paused level.
    if (Due()) Show({}, {});
}

// The level waits behind the window on its own: its clock starts with the first tap.
void RateUsWindowManager::OnWindowShown() {}
void RateUsWindowManager::OnWindowHidden() {}

void RateUsWindowManager::OnDestroy() {
    if (GameWindows::RateUsWindowManager == this) GameWindows::RateUsWindowManager = nullptr;
}

void RateUsWindowManager::Show(GameCallback onDoneClick, GameCallback onLoaterClick) {
    // An open window keeps its callbacks. Due is not asked here, so a direct call can show the
    // window before enough wins.
    if (IsOpened || Rated()) return;
    done_ = std::move(onDoneClick);
    later_ = std::move(onLoaterClick);
    resetDecision();
    // Back is "later".
    pushBackAction([this] {
        if (!decide()) return;
        // Counted from the wins of this moment, not from the old threshold, so the full wait
        // starts anew.
        engine::PlayerPrefs::SetInt(kNextOfferKey, Wins() + kAfterLater);
        engine::PlayerPrefs::Save();
        if (later_) later_();
        Hide();
    });
    wireDecision(RateButton, [this] {
        // Set at the press, whether or not a rating follows in the store.
        SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
        StoreIntent::Like(StoreIntent::kGamePackage);
        if (done_) done_();
        Hide();
    });
    wireDecision(LaterButton, [this] {
        engine::PlayerPrefs::SetInt(kNextOfferKey, Wins() + kAfterLater);
        engine::PlayerPrefs::Save();
        if (later_) later_();
        Hide();
    });
    wireDecision(NeverButton, [this] {
        // The same flag as a rating, but the caller hears later_, not done_.
        SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
        if (later_) later_();
        Hide();
    });
    WindowManger::Show(true);
}
