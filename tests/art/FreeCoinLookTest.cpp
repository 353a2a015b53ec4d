// The free-coin window drawn over the level with its used-up offers, and the desktop's
// share layer: the invitation's picture painted and encoded, the text on the clipboard.
// Set ZERAFIN_WINDOW_SHOTS=DIR to keep the pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "art/LookShot.h"
#include "art/GameArt.h"
#include "economy/FreeCoinButton.h"
#include "economy/FreeCoinWindows.h"
#include "economy/StoreWindows.h"
#include "engine/platform/PictureEncoder.h"
#include "engine/sdl/DesktopShare.h"
#include "engine/sdl/SceneWindow.h"
#include "engine/ui/Text.h"
#include "persistence/SecurePlayerPrefs.h"
#include "scenes/SceneFixture.h"
#include "shell/MessageBox.h"
#include "shell/SettingsManager.h"

namespace {

// Drives the real level scene, presses its offers and checks what comes out as pixels, window
// state, PNG bytes and clipboard text. The fixture adds a screenshot helper that writes into the
// test's own directory, and a teardown that empties the picture encoder and the share opener
// before the base teardown. Both hooks are static, so what one test installs would otherwise reach
// the next. The window tests open level 3 first; the two sharing tests call the encoder and the
// clipboard directly and need no scene.
class FreeCoinLook : public scenetest::SceneTest {
protected:
    void TearDown() override {
        engine::PictureEncoder::SetEncoder({});
        engine::ShareSheet::SetOpener({});
        scenetest::SceneTest::TearDown();
    }
    looktest::Shot Shot(const std::string& name) { return looktest::TakeShot(dir_, name); }
};

TEST_F(FreeCoinLook, TheWindowWithItsUsedUpOffers) {
    // Both preferences are stored before the level opens, so the two offers count as used up when
    // the window is first shown.
    SecurePlayerPrefs::SetString(Enums::SPPKey::Email, "abc*****gh@example.com");
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UsagePresentCode, true);
    Open(3);
    ASSERT_NE(FreeCoinWindows::instance, nullptr);
    FreeCoinWindows::instance->Show();
    driver().Step(60);
    EXPECT_EQ(Shot("window-free-coin-before").surface()->w, 540);
    // The used-up captions keep inside their buttons: two lines in the caption's box, with
    // the player's large text too.
    for (const float scale : {1.f, SettingsManager::kLargeTextScale}) {
        // The scale is static and applies to text everywhere, so it goes back to 1 after the loop.
        engine::Text::SetDisplayScale(scale);
        const looktest::Shot drawn =
            Shot(scale > 1.f ? "window-free-coin-registered-large" : "window-free-coin-registered");
        ASSERT_TRUE(drawn);
        for (const char* offer : {"InputPresentCode", "RegisterEmail"}) {
            engine::GameObject* button =
                FreeCoinWindows::instance->gameObject()->Find(std::string("Panel/Offers/") + offer);
            ASSERT_NE(button, nullptr) << offer;
            auto* caption = button->GetChild(0)->GetComponent<engine::Text>();
            // Two lines are taken as 1.3 font sizes each: a caption shown at size 20 needs a box
            // at least 52 high.
            EXPECT_LE(caption->ShownFontSize() * 2.6f, button->GetChild(0)->rect().sizeDelta().y)
                << offer << " at " << scale;
            // The white letters as drawn (the middle of the face): two lines, clear of the
            // button's bottom edge.
            const auto k = button->rect().GetWorldCorners();
            // Taking the smaller and larger of two opposite corners makes the box independent of
            // the corner order.
            const float x0 = std::min(k[0].x, k[2].x), x1 = std::max(k[0].x, k[2].x);
            const float y0 = std::min(k[0].y, k[2].y), y1 = std::max(k[0].y, k[2].y);
            // The range starts inside out, top at the lower edge and bottom at the upper, so the
            // first white point pulls both to itself. With no white found top stays below bottom
            // and the assertion after the scan fails.
            float top = y0, bottom = y1;
            const float w = x1 - x0;
            // A step of 2 canvas units is one pixel of the 540 wide picture. A fifth of the width
            // is left out on each side, so a button 300 wide is scanned over its middle 180.
            for (float y = y0; y <= y1; y += 2)
                for (float x = x0 + w * 0.2f; x <= x1 - w * 0.2f; x += 2) {
                    const looktest::Pixel p = drawn.At(x, y);
                    if (p.r > 215 && p.g > 215 && p.b > 215) top = std::max(top, y), bottom = std::min(bottom, y);
                }
            ASSERT_GT(top, bottom) << offer;
            // With y upward, y0 is the lower edge; 10 units are 5 pixels of the picture.
            EXPECT_GE(bottom, y0 + 10) << offer << " at " << scale << ": letters on the button's edge";
            EXPECT_LE(top - bottom, caption->ShownFontSize() * 2.8f) << offer << " at " << scale << ": two lines";
        }
    }
    engine::Text::SetDisplayScale(1.f);
}

// The path a press takes to reach an object.
std::string PathOf(engine::GameObject* go) {
    // Names are put in front while climbing to the root: C under B under A goes from "C" to "B/C"
    // to "A/B/C".
    std::string path = go->name();
    for (engine::GameObject* p = go->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

TEST_F(FreeCoinLook, TheStoresFreeCoinEntryOpensTheFreeCoinWindowOverTheLevel) {
    Open(3);
    ASSERT_NE(StoreWindows::instance, nullptr);
    StoreWindows::instance->Show();
    driver().Step(60);
    engine::GameObject* entry = StoreWindows::instance->gameObject()->Find("Panel/Entries/StoreFreeCoin");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(driver().Press(PathOf(entry)));
    driver().Step(60);
    EXPECT_TRUE(FreeCoinWindows::instance->IsShown());
    // Its offers take presses: the gift code opens the input panel.
    engine::GameObject* gift = FreeCoinWindows::instance->gameObject()->Find("Panel/Offers/GetGiftCode");
    ASSERT_TRUE(driver().Press(PathOf(gift)));
    driver().Step(2);
    EXPECT_EQ(FreeCoinWindows::instance->activeIFP, IFPType::GiftCode);
    // Puts the input panel away before the next offer is pressed.
    FreeCoinWindows::instance->HideIFP();
    engine::GameObject* share = FreeCoinWindows::instance->gameObject()->Find("Panel/Offers/ShareToFriends");
    ASSERT_TRUE(driver().Press(PathOf(share)));
    driver().Step(30);
    // Sharing must leave the window open while the message box shows.
    EXPECT_TRUE(FreeCoinWindows::instance->IsOpened);
    EXPECT_TRUE(MessageBox::IsShowing());
}

TEST_F(FreeCoinLook, TheSharePictureIsPaintedAndEncodedAsPng) {
    // EncodePng works through the installed encoder, so this has to come first.
    engine::sdl::InstallPictureEncoder(art::GamePictures());
    const std::vector<std::uint8_t> png = engine::PictureEncoder::EncodePng("ShareImage", 720, 720);
    // SDL reads the bytes in place, so png must outlive the load; the final 1 makes the loader
    // close the stream, also on failure.
    SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 720);
    if (const char* keep = std::getenv("ZERAFIN_WINDOW_SHOTS"))
        IMG_SavePNG(picture, (std::string(keep) + "/share.png").c_str());
    SDL_FreeSurface(picture);
    // An unknown picture name must throw rather than give empty bytes.
    EXPECT_THROW(engine::PictureEncoder::EncodePng("NoSuchPicture", 64, 64), engine::PictureError);
}

TEST_F(FreeCoinLook, TheDesktopSharesTheTextThroughTheClipboardWhenThereIsOne) {
    struct Answer {
        // Unknown matches neither expected result, so a callback that never ran fails the test.
        engine::ShareResult result = engine::ShareResult::Unknown;
        std::string target;
    };
    auto share = [] {
        Answer a;
        // The callback writes to a local through a reference, so it has to run before
        // ShareToClipboard returns.
        engine::sdl::ShareToClipboard({"/tmp/SharingImage.jpg", "معرفی به دوستان", "کد دعوت: K7P2M9QX"},
                                      [&a](engine::ShareResult r, const std::string& t) {
                                          a.result = r;
                                          a.target = t;
                                      });
        return a;
    };
    // SDL's clipboard belongs to its video subsystem; with that shut down the share has nowhere to
    // put the text.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const Answer without = share();
    EXPECT_EQ(without.result, engine::ShareResult::NotShared);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // the same driver as the pictures, no display needed
    // SDL picks the video driver during this call, so the hint must already be set.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const Answer with = share();
    EXPECT_EQ(with.result, engine::ShareResult::Shared);
    EXPECT_EQ(with.target, "clipboard");
    char* text = SDL_GetClipboardText();
    // Only the third field is copied, not the picture's path or the title.
    EXPECT_STREQ(text, "کد دعوت: K7P2M9QX");
    // SDL allocates the returned string and the caller frees it.
    SDL_free(text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
