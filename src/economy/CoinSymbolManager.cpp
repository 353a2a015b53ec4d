#include "economy/CoinSymbolManager.h"

#include <utility>

#include "economy/CoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "puzzle/animation/MyAnimationClass.h"

CoinSymbolManager* CoinSymbolManager::inctanse = nullptr;
bool CoinSymbolManager::IsStopd = true;

void CoinSymbolManager::Awake() {
    PublishAs(inctanse);
    // A panel of the previous scene may have gone mid-animation.
    IsStopd = true;
    takeComponents();
    if (Panel) Panel->SetActive(false);
    if (CoinPanelCanvas) CoinPanelCanvas->sortingOrder = restingSortingOrder;
}

void CoinSymbolManager::Start() { takeComponents(); }

void CoinSymbolManager::takeComponents() {
    coinRectTransform = CoinIcon.obj;
    if (Panel) {
        rectTransform = Panel->transform();
        canvasGroup = Panel->GetComponent<engine::CanvasGroup>();
    }
}

int CoinSymbolManager::PendingCount() const { return static_cast<int>(waiting_.size()) + (running_ ? 1 : 0); }

// A second grant made while a coin is still on the panel must not replace the
// pending HideCallback (that would drop the first grant's coins). Grants are queued
// instead and shown one after another, each committing its own coins exactly once;
// IsStopd stays false until the last of them has settled. When the panel cannot
// animate at all (its object is switched off, e.g. the coin bar hidden by the
// tutorial), the grant is committed at once.
void CoinSymbolManager::Show(int coinNumber, std::function<void()> hideCallback) {
    Grant grant{coinNumber, std::move(hideCallback)};
    if (!isActiveAndEnabled() || !Panel || !rectTransform || isDestroying()) {
        if (grant.callback) grant.callback();
        return;
    }
    if (running_) {
        waiting_.push_back(std::move(grant));
        return;
    }
    begin(std::move(grant));
}

void CoinSymbolManager::begin(Grant grant) {
    running_ = true;
    IsStopd = false;
    HideCallback = std::move(grant.callback);
    // The coin is placed at the centre before the panel shrinks to nothing: under a
    // zero scale no local position maps to a point on screen, so the coin would stay
    // on the bar and never be seen flying.
    rectTransform->SetLocalScale(engine::Vec3{1, 1, 1});
    if (coinRectTransform && CenterPositon) coinRectTransform->SetPosition(CenterPositon->position().xy());
    rectTransform->SetLocalScale(engine::Vec3{0, 0, 1});
    if (TextNumber) TextNumber->SetText("");
    if (canvasGroup) canvasGroup->alpha = 1.f;
    if (CoinPartical) CoinPartical->SetActive(false);
    Panel->SetActive(true);
    if (CoinPanelButton) CoinPanelButton->interactable = false;
    if (CoinPanelCanvas) CoinPanelCanvas->sortingOrder = kFlyingOrder;
    sequence_ = MyAnimationClass::Run(showSequence(grant.coin), this);
}

engine::Task CoinSymbolManager::showSequence(int coinNumber) {
    const float speed = CoinIcon.Speed;
    co_await MyAnimationClass::ChangeScaleRectTransform(rectTransform, engine::Vec2{1, 1}, speed, CoinIcon.Transation);
    if (CoinPartical) CoinPartical->SetActive(true);
    if (coinRectTransform) co_await MyAnimationClass::MoveRectTransform(coinRectTransform, engine::Vec2{0, 0}, speed);
    if (TextNumber) {
        TextNumber->SetText("0");
        co_await MyAnimationClass::ChangeNumberInt(TextNumber, coinNumber, speed);
    }
    Hide();
}

void CoinSymbolManager::Hide() { MyAnimationClass::Run(hideSequence(), this); }

void CoinSymbolManager::runHideCallback() {
    auto callback = std::move(HideCallback);
    HideCallback = nullptr;
    if (callback) callback();
}

engine::Task CoinSymbolManager::hideSequence() {
    co_await engine::Seconds{1.f};
    runHideCallback();
    if (!rectTransform) co_return;
    const engine::Vec2 from = rectTransform->anchoredPosition();
    // The fade and the drift run together; the drift's end settles the panel.
    if (canvasGroup)
        MyAnimationClass::Run(MyAnimationClass::ChangeCanvasGroupAlpha(canvasGroup, 0.f, 0.5f, std::nullopt,
                                                                       [this] {
                                                                           if (Panel) Panel->SetActive(false);
                                                                       }),
                              this);
    co_await MyAnimationClass::MoveRectTransform(rectTransform, from + engine::Vec2{0, 100}, 0.5f);
    if (!canvasGroup && Panel) Panel->SetActive(false);
    _hide();
}

void CoinSymbolManager::_hide() {
    // The bar stays lifted while the wallet counts the balance up.
    const float countSeconds = CoinManager::instance ? CoinManager::instance->CoinAppent.Speed : 0.f;
    MyAnimationClass::Run(MyAnimationClass::DelayAction(countSeconds, [this] { settle(); }), this);
}

void CoinSymbolManager::settle() {
    if (CoinPanelCanvas) CoinPanelCanvas->sortingOrder = restingSortingOrder;
    if (CoinPanelButton) CoinPanelButton->interactable = true;
    if (rectTransform) rectTransform->SetAnchoredPosition({0, 0});
    running_ = false;
    if (!waiting_.empty()) {
        Grant next = std::move(waiting_.front());
        waiting_.pop_front();
        begin(std::move(next));
        return;
    }
    IsStopd = true;
}

void CoinSymbolManager::OnDisable() { flush(); }

void CoinSymbolManager::OnDestroy() { flush(); }

// The panel switched off or leaving the scene mid-animation: the grants still on it
// are committed now rather than lost, and the coin bar is put back at rest.
void CoinSymbolManager::flush() {
    runHideCallback();
    while (!waiting_.empty()) {
        Grant grant = std::move(waiting_.front());
        waiting_.pop_front();
        if (grant.callback) grant.callback();
    }
    if (running_) {
        if (CoinPanelCanvas) CoinPanelCanvas->sortingOrder = restingSortingOrder;
        if (CoinPanelButton) CoinPanelButton->interactable = true;
        if (rectTransform) rectTransform->SetAnchoredPosition({0, 0});
        if (Panel && !Panel->isDestroying() && Panel->activeSelf()) Panel->SetActive(false);
    }
    running_ = false;
    IsStopd = true;
}
