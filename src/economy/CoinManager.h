#pragma once
// The coin wallet and the coin bar. One per scene that shows the coin bar, published
// in `instance` when created (replacing the previous scene's wallet).
//
// The balance lives in the encrypted store under SPPKey::Coins and is never stored
// below 0. Grants fly in on the coin panel (CoinSymbolManager) and reach the balance
// when the panel starts to hide; charges are taken at once when they can be paid and
// otherwise wait for the store window to close.
//
// What the bar shows lands at the end of the frame (opad). Every check and every
// commit is made against the balance as it will be once the commits already started
// have landed (AvailableCoin), so two commits in one frame never overwrite each
// other and two charges in one frame can never take the balance below 0.
//
// The stored balance changes when the grant or the charge is made, not when its
// animation ends: the store always holds the balance with every grant still flying
// (StoredCoin), and each change is saved at once, or with the outcome it belongs to
// when a PlayerDataCommit is open. A kill at any moment loses no coin.
//
// Balances stay within 0 .. 2147483647 (CoinMath): grants past the top stop there.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "puzzle/animation/MyAnimationCurve.h"
#include "texts/GameTexts.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CoinManager : public engine::Component {
public:
    using StoreCallback = std::function<void(bool)>;

    static CoinManager* instance;

    static constexpr const char* kReceivedMessage = texts::coins::kReceived;
    // What UpdateCoin writes when the store holds no balance.
    static constexpr int kRestoredDefaultCoin = 100;
    // Delay between the coin bar tap and the store window.
    static constexpr float kOpenStoreDelay = 0.18f;

    // ---- scene references ----
    MyAnimationCurve CoinAppent;           // obj: the balance text; Speed/Transation: the count
    engine::Button* ClickEvent = nullptr;  // the coin bar button
    engine::Text* CoinTextbox = nullptr;   // taken from CoinAppent.obj when created

    // The charge waiting for the store window; 0 / empty when none.
    int TempStoreCoin = 0;
    StoreCallback TempStoreCallback;

    // The committed balance.
    int Coin() const { return coin_; }
    // The balance once every commit already started has landed.
    int AvailableCoin() const { return target_; }
    // Coins granted whose panel has not committed them yet.
    int UncommittedGrantCoin() const { return ungranted_; }
    // The balance in the store: every grant and charge made so far.
    int StoredCoin() const { return stored_; }
    bool HasWaitingCharge() const { return waiting_; }

    // Grants `coin` coins with the flying-coin panel; nothing for coin <= 0.
    void AddCoin(int coin);
    // Stores `coin` coins now, to be shown later with ShowDeposit (a win stores its
    // star and gift coins with the stars, then its window pays them out one by one).
    void Deposit(int coin);
    // Flies in `coin` coins of an earlier Deposit: the bar counts them up, the store
    // is not written again.
    void ShowDeposit(int coin);
    // AddCoin, then at once the received-coins message; OK runs messageCallback.
    void AddCoinWithMessage(int coin, std::function<void()> messageCallback = {});
    // Takes `coin` coins. True when paid at once (or coin <= 0); false when the store
    // window was opened instead, in which case storeCallback gets the result when it
    // closes. storeCallback gets true at once for a charge paid at once.
    bool ReductCoin(int coin, StoreCallback storeCallback = {});
    // Counts the balance text from what it shows to Coin() + coin.
    void SetCoinWithAnimation(int coin);
    // Reloads the balance from the store and shows it without animation.
    void UpdateCoin();

    static std::string ReceivedMessage(int coin);
    // Adds coins straight to the stored balance (no wallet in the scene). The store
    // is written, not flushed: the caller's commit saves it.
    static void AddToStoredBalance(int coin);

    void Awake() override;
    void OnDestroy() override;

private:
    void openStoreFromCoinBar();
    void startCommit(int value);
    engine::Task opad(int value, unsigned generation);
    void commitNow(int value);
    void commitGrant(int coin);
    void HiddenStoreWindowCallback();
    void settleWaitingCharge();
    void showBalance(int value);

    void store(int value);

    int coin_ = 0;
    int target_ = 0;
    int ungranted_ = 0;
    int deposited_ = 0;  // stored, not yet shown
    int stored_ = 0;
    bool waiting_ = false;
    unsigned generation_ = 0;
    engine::TaskHandle countTask_;
    unsigned long long storeListener_ = 0;
    bool storeListenerSet_ = false;
};
