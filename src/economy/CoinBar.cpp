/*
 * Builds the coin bar's object tree in code and wires its parts into the two components that
 * animate it. CoinManager gets the balance text and the bar button; CoinSymbolManager gets the
 * panel, the coin and the same button and canvas, which it locks and lifts while a coin flies.
 * Tree positions matter, because the animations move parts back to (0, 0) of their parents.
 */
#include "economy/CoinBar.h"

#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace CoinBar {

namespace {

engine::GameObject* Node(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    go->rect().SetSizeDelta(size);
    go->rect().SetAnchoredPosition(position);
    return go;
}

// Pictures let presses through unless asked otherwise, so the icon does not take taps meant for
// the bar beneath it.
engine::Image* Picture(const char* name, engine::GameObject* parent, engine::Vec2 position, engine::Vec2 size,
                       const char* sprite, bool catchesPresses = false) {
    auto* go = Node(name, parent, position, size);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(sprite, size.x, size.y);
    image->raycastTarget = catchesPresses;
    return image;
}

}  // namespace

CoinManager* Build(engine::GameObject* parent, engine::Vec2 position) {
    // Both components read their references in Awake, so these must be set before it runs; the
    // batch spans the whole build for that reason.
    engine::AwakeBatch batch;
    const engine::Vec2 screen{engine::kCanvasWidth, engine::kCanvasHeight};
    auto* root = Node("CoinBar", parent, {0, 0}, screen);
    auto* canvas = root->AddComponent<engine::Canvas>();

    engine::Image* barImage = Picture("Bar", root, position, {280, 100}, "coinbar_bg", true);
    auto* barButton = barImage->gameObject()->AddComponent<engine::Button>();
    const engine::Vec2 iconOffset{95, 0};
    Picture("Icon", barImage->gameObject(), iconOffset, {80, 80}, "coin_icon");
    auto* balance = Node("Balance", barImage->gameObject(), {-35, 0}, {180, 90});
    auto* balanceText = balance->AddComponent<engine::Text>();
    balanceText->SetFontSize(48);
    balanceText->SetBold(true);
    balanceText->raycastTarget = false;

    auto* symbolGo = Node("CoinSymbol", root, {0, 0}, screen);
    auto* center = Node("Center", symbolGo, {0, 0}, {0, 0});
    // The panel rests at (0, 0) of a spot over the bar's icon.
    auto* spot = Node("Spot", symbolGo, position + iconOffset, {0, 0});
    // CoinSymbolManager drifts the panel up by 100 and then resets it to (0, 0). Without the spot
    // as parent, that reset would put it at the screen centre.
    auto* panel = Node("Panel", spot, {0, 0}, {200, 200});
    panel->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* particlesGo = Node("Particles", panel, {0, 0}, {0, 0});
    auto* particles = particlesGo->AddComponent<engine::ParticleSystem>();
    particles->sprite = engine::Sprite::Create("coin_particle", 24, 24);
    particles->emissionRate = 40;
    particles->startLifetime = 0.5f;
    particles->startSpeed = 180;
    particles->startSize = 18;
    // Same sprite and size as the bar's icon, so the coin covers it exactly when its flight ends
    // at (0, 0).
    engine::Image* flying = Picture("CoinIcon", panel, {0, 0}, {80, 80}, "coin_icon");
    auto* number = Node("Number", panel, {0, -95}, {220, 70});
    auto* numberText = number->AddComponent<engine::RtlText>();
    numberText->SetFontSize(44);
    numberText->SetBold(true);
    numberText->color = engine::Color::FromHex("#ffd54a");
    numberText->raycastTarget = false;

    auto* wallet = root->AddComponent<CoinManager>();
    wallet->CoinAppent.obj = balance->transform();
    // CoinSymbolManager also waits this long after the panel has faded before it lowers the bar
    // and unlocks the button.
    wallet->CoinAppent.Speed = kCountSeconds;
    wallet->CoinAppent.Transation = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Awake clears this button's listeners before adding its own, so one added here would be lost.
    wallet->ClickEvent = barButton;

    auto* symbol = symbolGo->AddComponent<CoinSymbolManager>();
    symbol->CoinPartical = particlesGo;
    symbol->CoinIcon.obj = flying->rect();
    // Used in turn for the pop, the flight and the number count, so the three take 3 x 0.35 = 1.05
    // seconds.
    symbol->CoinIcon.Speed = kFlySeconds;
    // Shapes the pop only, not the flight: the scale overshoots to 1.12 at 0.7 of the time, about
    // 0.245 seconds in, then settles at 1.
    symbol->CoinIcon.Transation = engine::AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.12f, 0, 0}, {1, 1, 0, 0}});
    symbol->CenterPositon = center->transform();
    symbol->TextNumber = numberText;
    symbol->CoinPanelCanvas = canvas;
    symbol->CoinPanelButton = barButton;
    symbol->Panel = panel;
    return wallet;
}

}  // namespace CoinBar
