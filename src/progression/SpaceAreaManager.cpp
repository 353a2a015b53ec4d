/*
 * Moves the first menu between its main buttons and the season wheel. The flag earthOpen_ decides
 * which side is active, and each change sets input, animation, button scale and the wheel's
 * isShown together. Entering pushes a back action that must be popped or used up when the wheel
 * leaves. The store and free-coin buttons share a short delay during which further presses on
 * either are ignored.
 */
#include "progression/SpaceAreaManager.h"

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/RadialMenuManager.h"
#include "progression/SeassonBG.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/OnBackEventListener.h"
#include "shell/SoundManager.h"

SpaceAreaManager* SpaceAreaManager::instance = nullptr;

void SpaceAreaManager::Awake() {
    PublishAs(instance);
    // Set here again, so values given to these two fields before Awake are replaced.
    MainScale = {1.8f, 1.8f};
    EnterGameScale = {0.f, 0.f};
    setWheelInput(false);
}

// The two panels get opposite values, so a press cannot reach both while the clips fade one over
// the other.
void SpaceAreaManager::setWheelInput(bool wheel) {
    if (SpaceGroup) SpaceGroup->blocksRaycasts = SpaceGroup->interactable = wheel;
    if (MainGroup) MainGroup->blocksRaycasts = MainGroup->interactable = !wheel;
}

// With animate the buttons run the shared curve as tweens owned by this object; without it they
// jump straight to the scale. A missing button is skipped.
void SpaceAreaManager::scaleButtons(engine::Vec2 scale, bool animate) {
    for (engine::RectTransform* b : {FreeCoinButton, StoreButton}) {
        if (!b) continue;
        if (animate)
            MyAnimationClass::Run(
                MyAnimationClass::ChangeScaleRectTransform(b, scale, SpaceTransation.Speed, SpaceTransation.Transation),
                this);
        else
            b->SetLocalScale({scale.x, scale.y, 1.f});
    }
}

void SpaceAreaManager::enterWheel(const char* clip) {
    // Set before anything else, so a second call to either opening method returns early and does
    // not push a second back action.
    earthOpen_ = true;
    setWheelInput(true);
    // The back stack may outlive this menu, so the action holds a reference it can test instead of
    // a bare pointer.
    engine::ObjectRef<SpaceAreaManager> self(this);
    OnBackEventListener::PushAction([self] {
        // Calls the inner close, because the back key has already taken this entry off the stack;
        // OnClickCloseGame would pop a second one.
        if (self) self->clickCloseGame();
    });
    if (RadialMenuManager* wheel = RadialMenuManager::instance) {
        wheel->isShown = true;
        wheel->RotateToSeasson();
    }
    if (SpaceAreaAnimation) SpaceAreaAnimation->Play(clip);
}

void SpaceAreaManager::OpenEarth() {
    if (earthOpen_) return;
    enterWheel("SpaceNavigationComeInOneShot");
    scaleButtons(EnterGameScale, true);
}

void SpaceAreaManager::OnClickStartGame(bool isPlayVFX) {
    // Without this check a double press would push two back actions and restart the clip.
    if (earthOpen_) return;  // a second press while the wheel comes in
    enterWheel("SpaceNavigationComeIn");
    scaleButtons(EnterGameScale, true);
    if (isPlayVFX) SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
}

void SpaceAreaManager::clickCloseGame() {
    // A repeated close returns here, before the sound and the clip can play again.
    if (!earthOpen_) return;
    earthOpen_ = false;
    setWheelInput(false);
    if (RadialMenuManager* wheel = RadialMenuManager::instance) wheel->isShown = false;
    if (SpaceAreaAnimation) SpaceAreaAnimation->Play("SpaceNavigationComeOut");
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    scaleButtons(MainScale, true);
}

void SpaceAreaManager::OnClickCloseGame() {
    if (!earthOpen_) return;
    // The close button has to remove the entry itself, since only the back key pops it on its own.
    // The check above keeps it from popping when the wheel is already out.
    OnBackEventListener::PopAction("SpaceAreaManager");
    clickCloseGame();
}

// Closes without popping its own entry, because the whole stack is reset straight afterwards.
void SpaceAreaManager::OnClickBackToUp() {
    clickCloseGame();
    OnBackEventListener::FirstMenuResetStack();
}

// Like enterWheel, but the turn to the new season waits for the cover, and there is no check for a
// wheel that is already in.
void SpaceAreaManager::ShowNewUnlockedSeasson() {
    earthOpen_ = true;
    setWheelInput(true);
    engine::ObjectRef<SpaceAreaManager> self(this);
    OnBackEventListener::PushAction([self] {
        if (self) self->clickCloseGame();
    });
    if (SpaceAreaAnimation) SpaceAreaAnimation->Play("SpaceNavigationComeInOneShot");
    if (RadialMenuManager* wheel = RadialMenuManager::instance) wheel->isShown = true;
    // The wheel turns in the callback, once the cover has faded, so the player sees the turn. The
    // wheel is looked up again there because it may have gone in the meantime.
    SeassonBG::Hide([] {
        if (RadialMenuManager* wheel = RadialMenuManager::instance) wheel->RotateToNewUnloackedSeasson();
    });
    // Set without a tween, as the buttons should already be gone when the cover clears.
    scaleButtons(EnterGameScale, false);
}

void SpaceAreaManager::OnClickStore() {
    if (windowPending_) return;
    // Shared with OnClickFreeCoin: a press on either button blocks both for 0.18 seconds, so two
    // windows cannot open from one quick double tap.
    windowPending_ = true;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(kWindowDelay,
                                                        [this] {
                                                            // Released before the window opens, so the buttons
                                                            // respond again even when openStore is empty.
                                                            windowPending_ = false;
                                                            if (openStore) openStore();
                                                        }),
                          this);
    GameAnalytics::OpenStore(StoreLocation::StoreButton);
}

// Follows the same path as OnClickStore with the other window; the analytics event is sent at the
// press, before the delay ends.
void SpaceAreaManager::OnClickFreeCoin() {
    if (windowPending_) return;
    windowPending_ = true;
    SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
    MyAnimationClass::Run(MyAnimationClass::DelayAction(kWindowDelay,
                                                        [this] {
                                                            windowPending_ = false;
                                                            if (openFreeCoin) openFreeCoin();
                                                        }),
                          this);
    GameAnalytics::OpenFreeCoin(FreeCoinLocation::FreeCoinButton);
}
