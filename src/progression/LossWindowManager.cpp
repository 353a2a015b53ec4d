/*
 * Fills and shows the final loss window of a level. Build makes the node tree once. Each Show then
 * stores three callbacks, resets the decision, rewires the buttons and chooses one of three
 * layouts by which callbacks are set. Try again, next level and close are wired through
 * wireDecision and the back action asks decide(), while the video button leaves the decision open.
 * Show asks for the banner advertisement last, and OnWindowHidden takes it down again.
 */
#include "progression/LossWindowManager.h"

#include <string>
#include <utility>

#include "ads_analytics/AdvertiseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/WinnerWindowManager.h"
#include "shell/SoundManager.h"

LossWindowManager* LossWindowManager::instance = nullptr;

void LossWindowManager::Awake() {
    PublishAs(instance);
    GameWindows::LossWindowManager = this;
    // The row's resting place has to be read before Show first shifts it. If the row is not set
    // yet, Show reads it instead.
    if (ButtonRow) {
        rowHome_ = ButtonRow->anchoredPosition();
        rowHomeSet_ = true;
    }
    WindowManger::Awake();
}

void LossWindowManager::OnDestroy() {
    // Cleared just when it still points here, so another window that has registered since keeps
    // its entry.
    if (GameWindows::LossWindowManager == this) GameWindows::LossWindowManager = nullptr;
}

void LossWindowManager::Show(GameCallback tryAgainCallBack, GameCallback viewAdCallBack, GameCallback nextLevelCallBack,
                             LossType lossType) {
    tryAgain_ = std::move(tryAgainCallBack);
    viewAd_ = std::move(viewAdCallBack);
    nextLevel_ = std::move(nextLevelCallBack);
    resetDecision();

    // 1.
    pushBackAction([this] {
        if (decide()) LoadFirstMenu();
    });
    // The index is used as it comes, so with three pictures it must be 0, 1 or 2: this relies on
    // Range leaving out its upper bound.
    if (TitleImage && !WordSpriteList.empty())
        TitleImage->sprite =
            WordSpriteList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(WordSpriteList.size())))];

    // 2. the three layouts
    wireDecision(TryAgainButton, [this] {
        if (tryAgain_) tryAgain_();
    });
    wireDecision(
        CloseButton, [] { LoadFirstMenu(); }, false);
    if (VideoButton) {
        // Show can run many times on the same button. Without this, each run would add a listener
        // and one press would ask for the advertisements more than once.
        VideoButton->onClick.RemoveAllListeners();
        // The advertisements are asked about in a message box; the window stays.
        VideoButton->onClick.AddListener([this] {
            if (!IsShown() || IsDecided()) return;
            SoundManager::playSound(MyAudio::SoundName::TapUIButton_1);
            if (viewAd_) viewAd_();
        });
        VideoButton->gameObject()->SetActive(static_cast<bool>(viewAd_));
    }
    if (NextLevelButton) {
        wireDecision(NextLevelButton, [this] {
            if (nextLevel_) nextLevel_();
        });
        // The advertisements win over the next level when both callbacks are set. Both buttons
        // stand at the same place in the row, so they must not show together.
        NextLevelButton->gameObject()->SetActive(!viewAd_ && static_cast<bool>(nextLevel_));
    }
    if (viewAd_) {
        if (VideoCountText) VideoCountText->SetText("× " + std::to_string(kKeepLevelAdCount));
        ButtonRowTopOffset = kVideoRowOffset;
    } else if (nextLevel_) {
        ButtonRowTopOffset = kNextLevelRowOffset;
    } else {
        ButtonRowTopOffset = 0.f;
    }
    // The row centres what it shows: a lone try-again takes its middle.
    if (TryAgainButton)
        TryAgainButton->rect()->SetAnchoredPosition({0, viewAd_ || nextLevel_ ? kTryAgainAboveY : kTryAgainAloneY});
    if (ButtonRow) {
        if (!rowHomeSet_) {
            rowHome_ = ButtonRow->anchoredPosition();
            rowHomeSet_ = true;
        }
        // Added to the stored home, not to the current place, so repeated losses do not push the
        // row further down: from -250 the video layout gives -275 each time.
        ButtonRow->SetAnchoredPosition(rowHome_ + engine::Vec2{0, ButtonRowTopOffset});
    }

    // 3.
    if (CauseText) CauseText->SetText(lossType == LossType::BrokingMD ? kBrokingMDText : kTimeOutText);

    // 4. the level's place, as the win window counts it
    if (LevelState) {
        // Without a win window the text is "0/0".
        const WinnerWindowManager* win = WinnerWindowManager::instance;
        LevelState->SetText(std::to_string(win ? win->levelIndex : 0) + "/" +
                            std::to_string(win ? win->levelCount : 0));
    }

    // 5.
    SoundManager::PlayLossEffect();
    // Named with its class because the four-argument Show here hides the base one.
    WindowManger::Show(false);
    AdvertiseManager::ShowBannerAD();
}

void LossWindowManager::OnWindowHidden() { AdvertiseManager::HideBannerAD(); }

LossWindowManager* LossWindowManager::Build(engine::GameObject* parent) {
    using namespace WindowBuild;
    // Lives until Build returns, so it spans the making of the nodes and the filling of the
    // window's fields.
    engine::AwakeBatch batch;
    // As tall as two buttons need: a lone try-again sits in the middle of the row.
    Frame frame = MakeFrame("LossWindow", parent, {900, 1080}, "window_panel_loss");
    engine::GameObject* panel = frame.panel;
    auto* window = frame.root->AddComponent<LossWindowManager>();
    window->SetContent(panel, frame.dim);

    window->CloseButton = ButtonNode("Close", panel, {370, 460}, {110, 110}, "button_close_small");
    window->WordSpriteList = Sprites("loss_word_", 3, {600, 200});
    window->TitleImage = Picture("Title", panel, {0, 375}, {600, 200}, "loss_word_0");
    window->CauseText = Label("CauseText", panel, {0, 150}, {800, 100}, 56);
    window->LevelState = Label("LevelState", panel, {0, 50}, {300, 70}, 40);

    engine::GameObject* row = Node("ButtonRow", panel, {0, -250}, {860, 420});
    window->ButtonRow = row->transform();
    // Centres at 90 and -90 with buttons 140 high leave a gap of 40 between the two.
    window->TryAgainButton = ButtonNode("TryAgain", row, {0, kTryAgainAboveY}, {520, 140}, "button_try_again");
    window->VideoButton = ButtonNode("Video", row, {0, -90}, {520, 140}, "button_play_ad");
    // Just after the button's label ("Video × 3"), not out at its edge.
    window->VideoCountText = Label("Count", window->VideoButton->gameObject(), {-110, 0}, {100, 80}, 44);
    window->NextLevelButton = ButtonNode("NextLevel", row, {0, -90}, {520, 140}, "button_next_level");
    // Both start hidden; Show turns on one of them at most.
    window->VideoButton->gameObject()->SetActive(false);
    window->NextLevelButton->gameObject()->SetActive(false);
    return window;
}
