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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RenderList.h"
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
    // Every row, and the clip round them, inside the panel's frame (about 60 wide).
    const auto panel = window->windowPanel->rect().GetWorldCorners();
    const float inner = (std::max(panel[0].x, panel[2].x) - std::min(panel[0].x, panel[2].x)) / 2.f - 60.f;
    for (engine::GameObject* row : window->inAppMessageScroll->children())
        for (const auto& c : row->rect().GetWorldCorners()) EXPECT_LE(std::abs(c.x), inner) << "row over the frame";
    for (const auto& c : window->inAppMessageScroll->parent()->rect().GetWorldCorners())
        EXPECT_LE(std::abs(c.x), inner) << "list area over the frame";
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

// A message with every picture and a long text: the thumbnail sits on the porcelain
// beside the title (not on the header's scallops or the frame), the large picture keeps
// its proportions and a margin from the frame, and the text follows right under it.
TEST_F(OnlineWindowLook, AMessageWithPicturesAndALongText) {
    Open(3);
    auto picture = [this](const char* name, int w, int h, Uint32 rgb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
        const std::string file = (dir_ / name).string();
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return file;
    };
    auto* window = InAppMessageWindowManger::Build(Canvas());
    InAppMessageDataObject m;
    m.Title = "فصل تازه رسید";
    m.SortDescription = "مرحله‌های تازه‌ی تابستان را بازی کن";
    m.LongDescription =
        "شصت مرحله‌ی تازه در فصل تابستان منتظر توست. "
        "همین حالا وارد شو و سکه جمع کن. "
        "هر روز که بازی کنی جایزه‌ی تازه‌ای می‌گیری "
        "و دوستانت را هم می‌توانی به بازی دعوت کنی.";
    m.LinkURL = "https://www.zerafin.example.com/";
    m.OkButtonText = "باشه";
    m.CancelButtonText = "بستن";
    m.LogoImage = picture("logo.png", 220, 220, 0xE08A3C);
    m.SmallImage = picture("small.png", 200, 200, 0xE08A3C);
    m.BigImage = picture("big.png", 1000, 500, 0x1F8A5C);  // wider than its place
    window->Show(m);
    driver().Step(60);
    const looktest::Shot shot = looktest::TakeShot(dir_, "window-message-pictures");
    ASSERT_TRUE(shot);
    auto box = [](engine::GameObject* go) {
        const auto k = go->rect().GetWorldCorners();
        return engine::Rect{k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y};
    };
    const engine::Rect panel = box(window->panel);
    const float frame = 60.f, header = 0.12f * panel.height + 30.f;  // the band and its scallops
    const engine::Rect thumb = box(window->SmallImage->gameObject());
    EXPECT_LE(thumb.xMax(), panel.xMax() - frame) << "clear of the frame";
    EXPECT_LE(thumb.yMax(), panel.yMax() - header) << "below the header's scallops";
    // The large picture as drawn: its own proportions inside its place, clear of the frame.
    const engine::Rect place = box(window->LargImageWithText->gameObject());
    EXPECT_GE(place.xMin(), panel.xMin() + frame);
    EXPECT_LE(place.xMax(), panel.xMax() - frame);
    float left = place.xMax(), right = place.xMin(), top = place.yMin(), bottom = place.yMax();
    for (float y = place.yMin(); y <= place.yMax(); y += 4)
        for (float x = place.xMin(); x <= place.xMax(); x += 4) {
            const looktest::Pixel p = shot.At(x, y);
            if (p.g > 110 && p.r < 60) {  // the picture's green
                left = std::min(left, x), right = std::max(right, x);
                top = std::max(top, y), bottom = std::min(bottom, y);
            }
        }
    ASSERT_GT(right, left);
    EXPECT_NEAR((right - left) / (top - bottom), 2.f, 0.15f) << "drawn at its own proportions";
    // Ink of the long text within a line or two under the picture.
    bool ink = false;
    for (float y = bottom - 20; y >= bottom - 130 && !ink; y -= 4)
        for (float x = panel.xMin() + frame; x <= panel.xMax() - frame && !ink; x += 3) ink = shot.At(x, y).Luma() < 90;
    EXPECT_TRUE(ink) << "the text follows the picture";

    // A text far longer than its room stops above the buttons, inside the panel.
    window->Hide();
    driver().Step(60);
    for (int i = 0; i < 3; ++i) m.LongDescription += " " + m.LongDescription;
    window->Show(m);
    driver().Step(60);
    const auto button = window->OkButton->gameObject()->rect().GetWorldCorners();
    const float buttonsTop = std::max(button[0].y, button[2].y);
    int drawn = 0;
    for (const engine::RenderItem& item : engine::CollectRenderItems()) {
        if (item.object != window->LongDesc1->gameObject()) continue;
        ++drawn;
        ASSERT_TRUE(item.clipped);
        EXPECT_GE(item.clip.y, buttonsTop) << "clipped above the buttons";
        EXPECT_GE(item.clip.x, panel.xMin() + frame);
        EXPECT_LE(item.clip.x + item.clip.width, panel.xMax() - frame);
    }
    EXPECT_EQ(drawn, 1);
    looktest::TakeShot(dir_, "window-message-long-text");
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
