// The profile window and an in-app message over the level, drawn: the panel is
// where the window says and the level is dimmed around it. Set ZERAFIN_WINDOW_SHOTS=DIR
// to keep the pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "art/LookShot.h"
#include "art/GameArt.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SceneWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/InAppMessages.h"
#include "online/ProfileWindowsManager.h"
#include "persistence/SecurePlayerPrefs.h"
#include "scenes/SceneFixture.h"

namespace {

class OnlineWindowLook : public scenetest::SceneTest {
protected:
    void TearDown() override {
        ProfileWindowsManager::instance = nullptr;
        InAppMessageWindowManger::instance = nullptr;
        scenetest::SceneTest::TearDown();
    }
    // Mean brightness of a canvas point (origin at the centre, y up), 540 x 960 picture.
    int Luma(const std::string& name, float x, float y) {
        const looktest::Shot shot = looktest::TakeShot(dir_, name);
        return shot ? shot.At(x, y).Luma() : -1;
    }
    engine::GameObject* Canvas() {
        auto* go = engine::GameObject::Create("OnlineCanvas");
        go->rect().Stretch();
        go->AddComponent<engine::Canvas>()->sortingOrder = 900;
        return go;
    }
};

TEST_F(OnlineWindowLook, TheProfileWindowOverTheLevel) {
    Open(3);
    SecurePlayerPrefs::SetString(Enums::SPPKey::ReagentID, "K7P2M9QX");
    const int outsideBefore = Luma("profile-level", -500, -900);
    auto* window = ProfileWindowsManager::Build(Canvas());
    window->_Show(false);
    driver().Step(60);
    EXPECT_LT(Luma("window-profile", -500, -900), outsideBefore);  // dimmed around the panel
    EXPECT_GT(Luma("window-profile", 300, 250), 150);              // the light panel body
}

TEST_F(OnlineWindowLook, TheChosenTabStandsOutFromTheOthers) {
    Open(3);
    auto* window = ProfileWindowsManager::Build(Canvas());
    window->_Show(false);
    driver().Step(60);
    // Beside the caption, inside the pill: tabs at x 300, 0, -300 (right to left).
    auto tab = [this](const char* shot, int i) { return Luma(shot, 300.f - 300.f * i - 115.f, 640.f); };
    EXPECT_GT(tab("window-profile-tabs", 0), tab("window-profile-tabs", 1) + 20);
    EXPECT_GT(tab("window-profile-tabs", 0), tab("window-profile-tabs", 2) + 20);
    window->OnClickPages(2);
    driver().Step(2);
    EXPECT_GT(tab("window-profile-messages", 2), tab("window-profile-messages", 0) + 20);
    EXPECT_GT(tab("window-profile-messages", 2), tab("window-profile-messages", 1) + 20);
}

TEST_F(OnlineWindowLook, TheProfileWindowWaitingForTheMailedCode) {
    Open(3);
    SecurePlayerPrefs::SetInt(Enums::SPPKey::VerifyCode, 0);  // a code is pending
    auto* window = ProfileWindowsManager::Build(Canvas());
    window->_Show(false);
    driver().Step(60);
    EXPECT_EQ(window->SubmitCaption->text(), ProfileWindowsManager::kCheckCodeCaption);
    EXPECT_GT(Luma("window-profile-code", 300, 250), 150);
}

// More messages than the list's area holds: the rows below it do not spill over the
// panel's edge onto the dimmed level, and the wheel brings the last one up.
TEST_F(OnlineWindowLook, ALongMessageListStaysInsideItsArea) {
    Open(3);
    auto* window = ProfileWindowsManager::Build(Canvas());
    for (int i = 0; i < 8; ++i) {
        InAppMessageDataObject m;
        m.Title = "پیام شماره " + std::to_string(i + 1);
        m.SortDescription = "مراحل تازه در فصل همایون";
        m.MessageRowButtonText = "باز کن";
        InAppMessageItemUIRow::Build(window->inAppMessageScroll, MessageTemplateType::Type1, 450.f - 240.f * i)
            ->SetConfig(m);
    }
    window->_Show(false);
    window->OnClickPages(2);
    driver().Step(60);
    // The sixth row would reach y -900 on screen, past the panel's bottom (-750).
    EXPECT_LT(Luma("window-profile-long-list", 400, -850), 100);
    for (int i = 0; i < 4; ++i) driver().Scroll({0, 0}, {0, -1});
    driver().Step(2);
    EXPECT_LT(Luma("window-profile-long-list-scrolled", 400, -850), 100);
    const auto corners = window->inAppMessageScroll->children()[7]->rect().GetWorldCorners();
    EXPECT_GT(std::min(corners[0].y, corners[2].y), -655.f) << "the last row inside the area";
}

TEST_F(OnlineWindowLook, AMessageWindow) {
    Open(3);
    auto* window = InAppMessageWindowManger::Build(Canvas());
    InAppMessageDataObject m;
    m.Title = "فصل تازه رسید!";
    m.SortDescription = "۵۰ چالش تازه در فصل همایون";
    m.LongDescription = "دوست عزیز، مراحل تازه را از منوی فصل ها باز کن و سکه جایزه بگیر.";
    m.LinkURL = "https://www.zerafin.example.com/";
    m.OkButtonText = "مشاهده";
    m.CancelButtonText = "بستن";
    window->Show(m);
    driver().Step(60);
    EXPECT_GT(Luma("window-message", 300, -300), 150);
}

TEST_F(OnlineWindowLook, TheConnectionPanelAndTheLoadingPanel) {
    Open(3);
    auto* icpObject = engine::GameObject::Create("ICPManager");
    auto* icp = icpObject->AddComponent<ICPManager>();
    // No probe exists here, so the gate opens the panel; after 6 s it shows the failure.
    ICPManager::ShowPanel([](bool) {});
    driver().Step(60 * 7);
    EXPECT_EQ(icp->ICPText->text(), ICPManager::FailureText());
    EXPECT_GT(Luma("window-connection", 0, -130), 150);    // the panel body
    EXPECT_LT(Luma("window-connection", -500, -900), 40);  // the level dimmed round it
    icp->CancelAction();
    driver().Step(30);

    auto* account = engine::GameObject::Create("GameServiceClient")->AddComponent<GameServiceClient>();
    account->ShowImportDataPanel("");
    driver().Step(40);
    EXPECT_LT(Luma("window-loading", -500, -900), 60);  // the whole screen dimmed
    GameServiceClient::instance = nullptr;
    ICPManager::instance = nullptr;
}

}  // namespace
