/*
 * Puts an aid's price on its button. AddTo builds the badge and sets the coin type, then Awake
 * looks the price up with PriceOf and passes it to configCoinBar.
 */
#include "economy/SetCoinBarNumber.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"

int SetCoinBarNumber::PriceOf(type coinType) {
    switch (coinType) {
        case type::Help: return GameData::HelpCoin;
        case type::Undo: return GameData::UndoCoin;
        case type::ResetTimer: return GameData::ResetTimerCoin;
    }
    // A value outside the three types costs 0, which configCoinBar treats as free.
    return 0;
}

void SetCoinBarNumber::Awake() { configCoinBar(PriceOf(CoinType)); }

void SetCoinBarNumber::configCoinBar(int coin) {
    engine::GameObject* badge = gameObject()->parent();
    // Zero and negative prices hide the whole badge, background included; 20 is shown as "-20".
    if (coin <= 0) {
        if (badge) badge->SetActive(false);
        return;
    }
    if (auto* text = GetComponent<engine::Text>()) text->SetText("-" + std::to_string(coin));
}

SetCoinBarNumber* SetCoinBarNumber::AddTo(engine::GameObject* aidButton, type coinType) {
    // CoinType is set after AddComponent and read in Awake. Without the batch, an Undo badge could
    // wake with the default type and show the Help price.
    engine::AwakeBatch batch;
    auto* badge = engine::GameObject::Create("PriceBadge", aidButton);
    auto& rect = badge->rect();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta({76, 44});
    rect.SetAnchoredPosition({16, -8});
    auto* bg = badge->AddComponent<engine::Image>();
    bg->sprite = engine::Sprite::Create("price_badge", 76, 44);
    bg->raycastTarget = false;

    auto* number = engine::GameObject::Create("Number", badge);
    number->rect().Stretch();
    auto* text = number->AddComponent<engine::Text>();
    text->SetFontSize(28);
    text->SetBold(true);
    text->raycastTarget = false;
    auto* component = number->AddComponent<SetCoinBarNumber>();
    component->CoinType = coinType;
    return component;
}
