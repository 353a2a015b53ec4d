#include "economy/CoinManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads_analytics/GameAnalytics.h"
#include "economy/CoinMath.h"
#include "economy/CoinSymbolManager.h"
#include "economy/StoreWindows.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"
#include "persistence/PlayerDataCommit.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/MessageBox.h"
#include "shell/SoundManager.h"

CoinManager* CoinManager::instance = nullptr;

namespace {
void WriteCoins(int value) { SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, CoinMath::Clamp(value)); }
}  // namespace

void CoinManager::AddToStoredBalance(int coin) {
    if (coin <= 0) return;
    int stored = SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins);
    if (stored == SecurePlayerPrefs::kAbsentInt) stored = GameData::FistInstalCoin;
    WriteCoins(CoinMath::Add(std::max(stored, 0), coin));
    PlayerDataCommit::SaveOrDefer();
}

void CoinManager::store(int value) {
    stored_ = CoinMath::Clamp(value);
    WriteCoins(stored_);
    PlayerDataCommit::SaveOrDefer();
}

std::string CoinManager::ReceivedMessage(int coin) {
    std::string text = kReceivedMessage;
    text.replace(text.find("{0}"), 3, std::to_string(coin));
    return text;
}

void CoinManager::Awake() {
    PublishAs(instance);
    if (CoinAppent.obj) CoinTextbox = CoinAppent.obj->gameObject()->GetComponent<engine::Text>();

    // A damaged entry is reported and left as it is until the next change: the bar
    // shows 0 rather than inventing a balance.
    int stored = 0;
    try {
        stored = SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins);
        if (stored == SecurePlayerPrefs::kAbsentInt) {
            stored = GameData::FistInstalCoin;
            WriteCoins(stored);
            PlayerDataCommit::SaveOrDefer();
        }
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("CoinManager: stored balance unreadable: ") + ex.what());
        GameAnalytics::SaveErrorMessage("CoinManager", "Awake", ex, "Coins");
        stored = 0;
    }
    coin_ = target_ = stored_ = std::max(stored, 0);
    showBalance(coin_);

    if (ClickEvent) {
        ClickEvent->onClick.RemoveAllListeners();
        ClickEvent->onClick.AddListener([this] { openStoreFromCoinBar(); });
    }
}

void CoinManager::OnDestroy() {
    // Grants still flying and commits not yet landed are in the store already.
    if (storeListenerSet_ && StoreWindows::instance)
        StoreWindows::instance->HiddenWindowCallback.RemoveListener(storeListener_);
    storeListenerSet_ = false;
    // A charge still waiting took nothing; its caller leaves with the scene, so it
    // is not called back.
    TempStoreCallback = nullptr;
    TempStoreCoin = 0;
    waiting_ = false;
}

void CoinManager::openStoreFromCoinBar() {
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(kOpenStoreDelay,
                                                        [] {
                                                            if (StoreWindows::instance) StoreWindows::instance->Show();
                                                        }),
                          this);
    GameAnalytics::OpenStore(StoreLocation::CoinPanel);
}

void CoinManager::showBalance(int value) {
    if (CoinTextbox) CoinTextbox->SetText(std::to_string(value));
}

void CoinManager::SetCoinWithAnimation(int coin) {
    if (!CoinTextbox) return;
    const int to = coin_ + coin;
    // A newer count replaces the one still running, so the text ends on the newest value.
    if (countTask_.valid()) MyAnimationClass::Stop(countTask_, this);
    if (!MyAnimationClass::ParseNumberText(CoinTextbox->text())) showBalance(coin_);
    countTask_ = {};
    if (isActiveAndEnabled())
        countTask_ = MyAnimationClass::Run(
            MyAnimationClass::ChangeNumberInt(CoinTextbox, to, CoinAppent.Speed, CoinAppent.Transation), this);
    else
        showBalance(to);
}

void CoinManager::startCommit(int value) {
    target_ = CoinMath::Clamp(value);
    // A wallet that cannot run frame tasks (coin bar switched off, scene closing)
    // commits on the spot rather than losing the change.
    if (!isActiveAndEnabled() || isDestroying()) {
        commitNow(target_);
        return;
    }
    MyAnimationClass::Run(opad(target_, generation_), this);
}

engine::Task CoinManager::opad(int value, unsigned generation) {
    co_await engine::EndOfFrame{};
    if (generation != generation_) co_return;  // the balance was reloaded meanwhile
    commitNow(value);
}

void CoinManager::commitNow(int value) {
    SetCoinWithAnimation(value - coin_);
    coin_ = CoinMath::Clamp(value);
}

void CoinManager::commitGrant(int coin) {
    ungranted_ = CoinMath::Sub(ungranted_, coin);
    startCommit(CoinMath::Add(target_, coin));
}

void CoinManager::Deposit(int coin) {
    if (coin <= 0) return;
    deposited_ = CoinMath::Add(deposited_, coin);
    store(CoinMath::Add(stored_, coin));
}

void CoinManager::ShowDeposit(int coin) {
    if (coin <= 0) return;
    // More than was deposited is a grant of its own for the rest.
    const int covered = std::min(coin, deposited_);
    deposited_ -= covered;
    if (coin > covered) store(CoinMath::Add(stored_, coin - covered));
    ungranted_ = CoinMath::Add(ungranted_, coin);
    engine::ObjectRef<CoinManager> self(this);
    auto commit = [self, coin] {
        if (CoinManager* wallet = self.get()) wallet->commitGrant(coin);
    };
    if (CoinSymbolManager::inctanse && !CoinSymbolManager::inctanse->isDestroying())
        CoinSymbolManager::inctanse->Show(coin, std::move(commit));
    else
        commit();
}

void CoinManager::AddCoin(int coin) {
    if (coin <= 0) return;
    Deposit(coin);
    ShowDeposit(coin);
}

void CoinManager::AddCoinWithMessage(int coin, std::function<void()> messageCallback) {
    AddCoin(coin);
    MessageBox::Show(ReceivedMessage(coin), MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine,
                     {std::move(messageCallback)});
}

bool CoinManager::ReductCoin(int coin, StoreCallback storeCallback) {
    if (coin <= 0) {
        if (storeCallback) storeCallback(true);
        return true;
    }
    if (CoinMath::CanPay(target_, coin)) {
        store(CoinMath::Sub(stored_, coin));
        startCommit(target_ - coin);
        if (storeCallback) storeCallback(true);
        return true;
    }
    if (waiting_) {
        // One charge waits for the store window at a time; a second one while the
        // window is up cannot be paid either, and is refused without touching the first.
        if (storeCallback) storeCallback(false);
        return false;
    }
    StoreWindows* store = StoreWindows::instance;
    if (!store) {
        engine::Log::Warning("CoinManager: no store window in this scene, charge of " + std::to_string(coin) +
                             " refused");
        if (storeCallback) storeCallback(false);
        return false;
    }
    TempStoreCoin = coin;
    TempStoreCallback = std::move(storeCallback);
    waiting_ = true;
    if (storeListenerSet_) store->HiddenWindowCallback.RemoveListener(storeListener_);
    engine::ObjectRef<CoinManager> self(this);
    storeListener_ = store->HiddenWindowCallback.AddListener([self] {
        if (CoinManager* wallet = self.get()) wallet->HiddenStoreWindowCallback();
    });
    storeListenerSet_ = true;
    store->Show();
    GameAnalytics::OpenStore(StoreLocation::OtherLocation);
    return false;
}

void CoinManager::HiddenStoreWindowCallback() {
    if (storeListenerSet_ && StoreWindows::instance)
        StoreWindows::instance->HiddenWindowCallback.RemoveListener(storeListener_);
    storeListenerSet_ = false;
    settleWaitingCharge();
}

void CoinManager::settleWaitingCharge() {
    if (!waiting_) return;
    const int price = TempStoreCoin;
    auto callback = std::move(TempStoreCallback);
    TempStoreCoin = 0;
    TempStoreCallback = nullptr;
    waiting_ = false;
    // The charge and what it pays for are one outcome.
    PlayerDataCommit outcome;
    const bool paid = CoinMath::CanPay(target_, price);
    if (paid) {
        store(CoinMath::Sub(stored_, price));
        startCommit(target_ - price);
    }
    if (callback) callback(paid);
    outcome.Commit();
}

void CoinManager::UpdateCoin() {
    int stored = 0;
    try {
        stored = SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins);
        if (stored == SecurePlayerPrefs::kAbsentInt) {
            stored = kRestoredDefaultCoin;
            WriteCoins(stored);
            PlayerDataCommit::SaveOrDefer();
        }
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("CoinManager: stored balance unreadable: ") + ex.what());
        GameAnalytics::SaveErrorMessage("CoinManager", "UpdateCoin", ex, "Coins");
        return;  // keep the balance in memory
    }
    // Commits started before the reload would write the old balance over it.
    ++generation_;
    if (countTask_.valid()) MyAnimationClass::Stop(countTask_, this);
    countTask_ = {};
    coin_ = target_ = std::max(stored, 0);
    // Grants still flying land on the reloaded balance, so the store holds them too.
    deposited_ = 0;
    stored_ = coin_;
    if (ungranted_ > 0) store(CoinMath::Add(coin_, ungranted_));
    showBalance(coin_);
}
