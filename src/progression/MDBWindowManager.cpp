/*
 * Shows the broken-tile notice with a randomly chosen picture that grows in. Show shrinks the
 * picture to nothing before the window comes in, and OnWindowShown starts its growth afterwards,
 * so the two must stay paired or the picture remains invisible. Try again, close and back all end
 * in one decision per Show, which resetDecision opens anew.
 */
#include "progression/MDBWindowManager.h"

#include <utility>

#include "ads_analytics/AdvertiseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/animation/MyAnimationClass.h"
#include "shell/SoundManager.h"

MDBWindowManager* MDBWindowManager::instance = nullptr;

void MDBWindowManager::Awake() {
    PublishAs(instance);
    GameWindows::MDBWindowManager = this;
    WindowManger::Awake();
}

void MDBWindowManager::OnDestroy() {
    if (GameWindows::MDBWindowManager == this) GameWindows::MDBWindowManager = nullptr;
}

void MDBWindowManager::Show(GameCallback tryAgainCallBack) {
    tryAgain_ = std::move(tryAgainCallBack);
    resetDecision();
    pushBackAction([this] {
        if (decide()) LoadFirstMenu();
    });
    if (Picture.obj) {
        if (!WordSpriteList.empty())
            if (auto* image = Picture.obj->gameObject()->GetComponent<engine::Image>())
                image->sprite = WordSpriteList[static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(WordSpriteList.size())))];
        // Must come before the window is shown, or the picture would be seen at full size and then
        // vanish to grow again.
        Picture.obj->SetLocalScale(engine::Vec3{0, 0, 1});
    }
    // The callback is read from the member at the press, so it is the one given to the latest
    // Show.
    wireDecision(TryAgainButton, [this] {
        if (tryAgain_) tryAgain_();
    });
    wireDecision(
        CloseButton, [] { LoadFirstMenu(); }, false);
    WindowManger::Show(true);
    AdvertiseManager::ShowBannerAD();
}

void MDBWindowManager::OnWindowShown() {
    if (!Picture.obj) return;
    engine::RectTransform* picture = Picture.obj;
    // Two steps: the delay runs first, and its action then starts the scaling from zero to full
    // size. The speed and curve are read when the delay ends.
    MyAnimationClass::Run(MyAnimationClass::DelayAction(kPictureDelay,
                                                        [this, picture] {
                                                            MyAnimationClass::Run(
                                                                MyAnimationClass::ChangeScaleRectTransform(
                                                                    picture, {1, 1}, Picture.Speed, Picture.Transation),
                                                                this);
                                                        }),
                          this);
}

void MDBWindowManager::OnWindowHidden() { AdvertiseManager::HideBannerAD(); }

MDBWindowManager* MDBWindowManager::Build(engine::GameObject* parent) {
    using namespace WindowBuild;
    engine::AwakeBatch batch;
    Frame frame = MakeFrame("MDBWindow", parent, {860, 1000}, "window_panel_mdb");
    engine::GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<MDBWindowManager>();
    window->SetContent(panel, frame.dim);
    window->CloseButton = ButtonNode("Close", panel, {350, 420}, {110, 110}, "button_close_small");
    window->WordSpriteList = Sprites("broken_word_", 2, {620, 520});
    // The qualifier is needed: inside this class plain Picture means the member, not the building
    // function.
    engine::Image* picture = WindowBuild::Picture("Picture", panel, {0, 60}, {620, 520}, "broken_word_0");
    window->Picture.obj = picture->rect();
    window->Picture.Speed = 0.4f;
    // Starts at 0 to match the scale set by Show, swells to 1.1 at 0.7 of the way and settles at
    // 1.
    window->Picture.Transation = engine::AnimationCurve({{0, 0, 0, 3.f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
    window->TryAgainButton = ButtonNode("TryAgain", panel, {0, -320}, {520, 140}, "button_try_again");
    return window;
}
