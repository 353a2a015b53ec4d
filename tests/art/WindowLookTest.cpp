// The windows over the level are drawn with their painted panels: the porcelain
// body where the window says it is, the level dimmed around it, the glaze header in
// its colour. Set ZERAFIN_WINDOW_SHOTS=DIR to keep the pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "art/LookShot.h"
#include "art/GameArt.h"
#include "economy/StoreWindows.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/SceneDrawList.h"
#include "engine/sdl/SceneWindow.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/ui/Text.h"
#include "progression/ChanceWindowManager.h"
#include "progression/LossWindowManager.h"
#include "progression/MDBWindowManager.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/GameManager.h"
#include "scenes/SceneFixture.h"
#include "shell/MessageBox.h"

namespace {

using looktest::kFonts;
using looktest::Pixel;
using looktest::Shot;

enum class Glaze { None, Blue, Brown };

struct WindowCase {
    const char* name;
    std::function<void()> open;
    float bodyX, bodyY;      // a bare spot of the porcelain body
    float headerX, headerY;  // a bare spot of the header glaze
    Glaze glaze;
    int frames = 150;  // after opening
    int level = 3;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowShots : public scenetest::SceneTest {
protected:
    void Render(const std::string& name, Shot& shot) {
        shot = looktest::TakeShot(dir_, name);
        ASSERT_TRUE(shot);
    }
};

class WindowLook : public WindowShots, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowLook, DrawsItsPanelOverTheDimmedLevel) {
    const WindowCase& c = GetParam();
    Open(c.level);
    // A spot of the level outside every window (and below the confetti): the lower left corner.
    const float outsideX = -500, outsideY = -900;
    Shot before;
    Render(std::string("level-") + c.name, before);
    c.open();
    driver().Step(c.frames);
    Shot after;
    Render(c.name, after);

    const Pixel body = after.At(c.bodyX, c.bodyY);
    EXPECT_GT(body.r, 215) << "porcelain body";
    EXPECT_GT(body.g, 195);
    EXPECT_GT(body.b, 160);
    EXPECT_GE(body.r, body.b);
    EXPECT_LT(after.At(outsideX, outsideY).Luma() + 10, before.At(outsideX, outsideY).Luma() + 1) << "dimmed level";
    const Pixel header = after.At(c.headerX, c.headerY);
    if (c.glaze == Glaze::Blue) {
        EXPECT_GT(header.b, header.r + 30) << "lapis header";
        EXPECT_LT(header.Luma(), 140);
    } else if (c.glaze == Glaze::Brown) {
        EXPECT_GT(header.r, header.b) << "coffee header";
        EXPECT_LT(header.Luma(), 120);
    }
}

const char* const kNoAdvertisement =
    "محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد.";

void Message(MessageBox::MsgButtons buttons) {
    MessageBox::Show("اتصال به اینترنت برقرار نیست. دوباره امتحان کنید؟", buttons, MessageBox::Mode::MultiLine);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLook,
    ::testing::Values(
        // Two new stars: caught while they light and the confetti flies.
        WindowCase{"window-win-stars",
                   [] {
                       GameManager::GettedGiftByUserCount = 2;
                       WinnerWindowManager::instance->Show(
                           2, 2, [] {}, [] {}, [] {});
                   },
                   -380, -250, -300, 500, Glaze::Blue, 120},
        // Just opened, before the stars light: the praise word already reads in the header.
        WindowCase{"window-win-opening",
                   [] {
                       WinnerWindowManager::instance->Show(
                           3, 0, [] {}, [] {}, [] {});
                   },
                   -380, -250, -420, 540, Glaze::Blue, 24},
        // Two gifts collected: caught while their icons pay, in the place the buttons take later.
        WindowCase{"window-win-gifts",
                   [] {
                       GameManager* gm = GameManager::instance;
                       for (int i = 0; i < 2; ++i)
                           gm->GettedGiftByUser.push_back(
                               gm->dishScript->UnSettedGifts.at(static_cast<size_t>(i))->transform());
                       WinnerWindowManager::instance->Show(
                           3, 0, [] {}, [] {}, [] {});
                   },
                   -380, -250, -300, 500, Glaze::Blue, 200, 100},
        WindowCase{"window-broken", [] { MDBWindowManager::instance->Show([] {}); }, -360, -250, -300, 430,
                   Glaze::Blue},
        // After three losses: try again and the keep-level video with its count.
        WindowCase{"window-loss-keep-level",
                   [] { LossWindowManager::instance->Show([] {}, [] {}, nullptr, LossType::TimeOut); }, -380, -100,
                   -300, 400, Glaze::Brown},
        WindowCase{"window-store", [] { StoreWindows::instance->Show(); }, -390, -360, -330, 380, Glaze::Blue},
        WindowCase{"msgbox-ok", [] { Message(MessageBox::MsgButtons::OK); }, -400, 150, 0, 0, Glaze::None},
        WindowCase{"msgbox-try-cancel", [] { Message(MessageBox::MsgButtons::TryCancel); }, -400, 150, 0, 0,
                   Glaze::None},
        WindowCase{"msgbox-yes-no-exit", [] { Message(MessageBox::MsgButtons::YesNoExit); }, -400, 150, 0, 0,
                   Glaze::None},
        WindowCase{"msgbox-single-line",
                   [] { MessageBox::Show(kNoAdvertisement, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine); },
                   -400, 150, 0, 0, Glaze::None}),
    [](const ::testing::TestParamInfo<WindowCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

// A one-line message is laid out in a box wide enough for it at its size, and that
// box stays inside the panel's porcelain.
TEST_F(WindowShots, SingleLineMessageKeepsToOneLine) {
    Open(3);
    MessageBox::Show(kNoAdvertisement, MessageBox::MsgButtons::OK, MessageBox::Mode::SingleLine);
    driver().Step(60);
    const engine::Text* text = MessageBox::instance->Text;
    ASSERT_NE(text, nullptr);
    const float scale = 0.5f;  // 1080-unit canvas onto a 540 px shot
    const engine::Vec2 box = text->rect()->sizeDelta();
    const engine::Vec2 panel = MessageBox::instance->parentText->rect().sizeDelta();
    EXPECT_LT(box.x, panel.x * 0.9f) << "inside the panel's frame";
    engine::sdl::FontLibrary fonts(kFonts);
    engine::sdl::TextRenderer renderer(fonts);
    engine::sdl::TextStyle style;
    style.pixelSize = static_cast<int>(text->fontSize() * scale);
    style.wrapWidth = static_cast<int>(box.x * scale);
    const engine::sdl::TextLayout layout = renderer.Layout(kNoAdvertisement, style);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.height, static_cast<int>(box.y * scale)) << "not clipped";
}

// With the settings' large text every text of a result window still fits its box:
// laid out as the renderer lays it out, at the size it is shown, on a 540 px screen.
struct LargeTextCase {
    const char* name;
    std::function<void()> open;
    int frames;
};

void PrintTo(const LargeTextCase& c, std::ostream* os) { *os << c.name; }

class LargeText : public WindowShots, public ::testing::WithParamInterface<LargeTextCase> {
protected:
    void TearDown() override {
        engine::Text::SetDisplayScale(1.f);
        WindowShots::TearDown();
    }
};

TEST_P(LargeText, EveryTextOfTheWindowFitsItsBox) {
    const LargeTextCase& c = GetParam();
    Open(3);
    engine::Text::SetDisplayScale(1.15f);  // the settings' large text
    c.open();
    driver().Step(c.frames);
    Shot shot;
    Render(std::string("large-") + c.name, shot);
    const float scale = 0.5f;
    engine::sdl::FontLibrary fonts(kFonts);
    engine::sdl::TextRenderer renderer(fonts);
    int checked = 0;
    for (const engine::sdl::DrawItem& d : engine::sdl::SceneDrawList(&art::GamePictures())) {
        if (d.kind != engine::sdl::DrawItem::Kind::Text || d.text.empty() || d.alpha <= 0.f) continue;
        // A lone letter (a tile's) is fitted to its box by the renderer itself.
        const auto letters = std::count_if(d.text.begin(), d.text.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
        if (letters == 1) continue;
        engine::sdl::TextStyle style;
        style.pixelSize = std::max(1, static_cast<int>(std::lround(d.fontSize * d.scaleY * scale)));
        style.bold = d.bold;
        style.rightToLeft = d.rightToLeft;
        style.richText = d.richText;
        style.align = d.align;
        style.wrapWidth = d.wrap ? std::max(1, static_cast<int>(d.width * d.scaleX * scale)) : 0;
        style.lineSpacing = d.lineSpacing;
        style.persianFace = d.persianFace;
        const engine::sdl::TextLayout layout = renderer.Layout(d.text, style);
        // A pixel of slack for rounding.
        EXPECT_LE(layout.width, d.width * d.scaleX * scale + 1) << c.name << ": \"" << d.text << "\" too wide";
        // A single line's box may be lower than its line (the ink is centred in it); more
        // lines than the box holds run over what is below.
        if (layout.lines.size() > 1) {
            EXPECT_LE(layout.height, d.height * d.scaleY * scale + 1) << c.name << ": \"" << d.text << "\" too tall";
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LargeText,
    ::testing::Values(
        LargeTextCase{"win", [] { WinnerWindowManager::instance->Show(3, 2, [] {}, [] {}, [] {}); }, 400},
        LargeTextCase{"loss-time-out",
                      [] { LossWindowManager::instance->Show([] {}, [] {}, nullptr, LossType::TimeOut); }, 150},
        LargeTextCase{"loss-broken",
                      [] { LossWindowManager::instance->Show([] {}, [] {}, nullptr, LossType::BrokingMD); }, 150},
        LargeTextCase{"chance",
                      [] { ChanceWindowManager::instance->Show([] {}, [] {}, [] {}, LossType::TimeOut); }, 60},
        LargeTextCase{"broken", [] { MDBWindowManager::instance->Show([] {}); }, 150}),
    [](const ::testing::TestParamInfo<LargeTextCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
