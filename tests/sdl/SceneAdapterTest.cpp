// The engine's scene as the SDL backend sees it: what the draw-list builder turns
// into draw items, input through the window hooks, and an offscreen picture of a
// real engine scene.
#include <gtest/gtest.h>

#include <set>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/sdl/PainterRegistry.h"
#include "engine/sdl/SceneDrawList.h"
#include "engine/sdl/SceneWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Digits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::sdl::DrawItem;
using engine::sdl::DrawList;

namespace {

// Checks run from engine objects to draw items, and in two tests on to pixels. A test hands a
// building function to the fixture, steps the headless driver, then collects the render items of
// the loaded scene into a draw list and compares its entries with the numbers used to build it.
// The pixel tests save that same scene as a picture and read it back. Positions are in canvas
// units, 1080 by 1920 with the origin at the centre and y growing upward, so a 540 by 960 picture
// has two units to a pixel.
const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

// The position is relative to the parent, so nested boxes add up: a box at (150, 150) inside a
// frame at the origin has its centre at canvas (150, 150).
GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->rect().SetAnchoredPosition(at);
    go->rect().SetSizeDelta(size);
    return go;
}

// Without a sprite name the image keeps no sprite and stands for a plain coloured rectangle. The
// image is returned so that callers can set fill, rotation or raycast options on it afterwards.
Image* Picture(const char* name, GameObject* parent, Vec2 at, Vec2 size, Color color, const char* sprite = nullptr) {
    auto* image = Box(name, parent, at, size)->AddComponent<Image>();
    image->color = color;
    if (sprite) image->sprite = Sprite::Create(sprite, size.x, size.y);
    return image;
}

// Matches the whole string as it will be drawn, so digits must already be in their final shape.
// The result points into the list and is valid as long as that list lives unchanged; null means no
// such text.
const DrawItem* FindText(const DrawList& list, const std::string& text) {
    for (const DrawItem& d : list)
        if (d.kind == DrawItem::Kind::Text && d.text == text) return &d;
    return nullptr;
}

// The loaded scenes drawn offscreen at 540 x 960 and read back as ABGR8888 (bytes R, G,
// B, A); the caller frees it.
SDL_Surface* ShootScene(const std::string& tag) {
    // The tag and the process id keep test processes running side by side from writing to or
    // deleting each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zerafin_" + tag + "_" + std::to_string(::getpid()));
    const auto file = dir / "scene.png";
    engine::sdl::SaveSceneScreenshot(file, 540, 960, kFonts);
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    // A picture that could not be loaded gives null here, which callers must check before reading
    // pixels. Freeing a null surface does nothing, so the clean-up below needs no branch.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    SDL_FreeSurface(raw);
    // The pixels are in memory by now, so the folder can go before the caller looks at them.
    std::filesystem::remove_all(dir);
    return s;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own driver.
class SceneAdapter : public ::testing::Test {
protected:
    HeadlessDriver driver;
    // The same scene name is registered again by each test. Building functions often capture the
    // test's locals by reference, so those locals have to be declared before the call and outlive
    // the loading.
    Scene* Load(std::function<void(Scene&)> build) {
        SceneManager::Register("AdapterTest", std::move(build));
        return driver.LoadScene("AdapterTest");
    }
};

// The expected order is Gauge, Turned, Front: the canvas with the lower sorting order first, and
// within it the hierarchy order.
TEST_F(SceneAdapter, ImagesKeepOrderAlphaFillAndPlacement) {
    Load([](Scene& s) {
        // Top is created first but sorts last, so a list that merely followed creation order would
        // fail.
        GameObject* top = s.CreateGameObject("Top");
        top->AddComponent<Canvas>()->sortingOrder = 5;
        Picture("Front", top, {0, 0}, {100, 100}, Color(0, 0, 1));
        GameObject* back = s.CreateGameObject("Back");
        back->AddComponent<Canvas>()->sortingOrder = 0;
        GameObject* panel = Box("Panel", back, {0, 0}, {1080, 1920});
        panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
        GameObject* inner = Box("Inner", panel, {0, 0}, {1080, 1920});
        inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
        // The colour's alpha of 0.8 becomes 204 of 255 and stays apart from the group alpha, which
        // is 0.5 x 0.5 = 0.25. Multiplying them into one field would break both checks below.
        Image* gauge = Picture("Gauge", inner, {100, -200}, {60, 400}, Color(1, 0, 0, 0.8f), "thermometer_fill");
        gauge->type = Image::Type::Filled;
        gauge->fillMethod = Image::FillMethod::Vertical;
        gauge->fillOrigin = Image::Bottom;
        gauge->fillAmount = 1.7f;  // out of range: drawn full
        Image* turned = Picture("Turned", back, {-200, 300}, {80, 40}, Color::white(), "tile_saucer");
        turned->rect()->SetLocalRotation(90);
        // The negative y scale mirrors the picture. Combined with a quarter turn it shows whether
        // rotation and sign are recovered separately.
        turned->rect()->SetLocalScale(Vec3{2, -1, 1});
        turned->rect()->SetPivot({0, 1});
        Picture("Hidden", back, {0, 0}, {10, 10}, Color::white())->gameObject()->SetActive(false);
    });
    driver.Step(1);
    DrawList list;
    engine::sdl::AppendSceneItems(CollectRenderItems(), list);
    ASSERT_EQ(list.size(), 3u);  // the inactive picture is left out

    // Canvas order first: the sortingOrder 5 picture comes last, over the others.
    EXPECT_EQ(list[2].color.b, 255);
    // Turned is white and has full blue as well; the missing red is what identifies Front.
    EXPECT_EQ(list[2].color.r, 0);

    const DrawItem& gauge = list[0];
    EXPECT_EQ(gauge.sprite, "thermometer_fill");
    EXPECT_NEAR(gauge.alpha, 0.25f, 1e-5);  // two nested panels at one half each
    EXPECT_EQ(gauge.color.a, 204);          // the picture's own alpha stays in its colour
    EXPECT_TRUE(gauge.filled);
    EXPECT_EQ(gauge.fill.kind, engine::sdl::FillKind::Vertical);
    // Image::Bottom reaches the draw item as origin 0.
    EXPECT_EQ(gauge.fill.origin, 0);
    EXPECT_FLOAT_EQ(gauge.fill.amount, 1.f);
    EXPECT_FLOAT_EQ(gauge.x, 100);
    EXPECT_FLOAT_EQ(gauge.y, -200);

    const DrawItem& turned = list[1];
    EXPECT_NEAR(turned.rotation, 90, 1e-3);
    EXPECT_NEAR(turned.scaleX, 2, 1e-4);
    EXPECT_NEAR(turned.scaleY, -1, 1e-4);  // a mirrored axis keeps its sign
    EXPECT_NEAR(turned.pivotX, 0, 1e-5);
    EXPECT_NEAR(turned.pivotY, 1, 1e-5);
    // Width is the unscaled size; the factor 2 travels in scaleX, so the drawn extent is 80 x 2 =
    // 160 units.
    EXPECT_FLOAT_EQ(turned.width, 80);
}

TEST_F(SceneAdapter, TextsCarryAlignmentDirectionAndStyle) {
    struct Case {
        TextAnchor anchor;
        engine::sdl::HAlign h;
        engine::sdl::VAlign v;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, engine::sdl::HAlign::Left, engine::sdl::VAlign::Top},
        {TextAnchor::MiddleCenter, engine::sdl::HAlign::Center, engine::sdl::VAlign::Middle},
        {TextAnchor::LowerRight, engine::sdl::HAlign::Right, engine::sdl::VAlign::Bottom},
        {TextAnchor::UpperRight, engine::sdl::HAlign::Right, engine::sdl::VAlign::Top},
    };
    Load([&](Scene& s) {
        GameObject* root = s.CreateGameObject("Root");
        int i = 0;
        for (const Case& c : cases) {
            auto* t = Box("T", root, {0, 100.f * i}, {400, 80})->AddComponent<RtlText>();
            // The counter advances here, after the box above has used it for its position. Text n
            // therefore sits at y = 100n and carries the alignment of case n, which the loop over
            // the results relies on.
            t->SetText("متن " + std::to_string(i++));
            t->SetAlignment(c.anchor);
        }
        auto* latin = Box("Latin", root, {0, -300}, {400, 80})->AddComponent<Text>();
        latin->SetText("Level 10");
        latin->SetBold(true);
        latin->SetFontSize(30);
        latin->SetFont("Noto Naskh Arabic");
        // Without this the 10 would be turned into Persian digits and the search for "Level 10"
        // below would find nothing.
        latin->SetKeepLatinDigits(true);
        auto* empty = Box("Empty", root, {0, -400}, {400, 80})->AddComponent<Text>();
        (void)empty;
    });
    driver.Step(1);
    DrawList list;
    engine::sdl::AppendSceneItems(CollectRenderItems(), list);
    // Four aligned texts and the Latin one; the box without text adds no item.
    ASSERT_EQ(list.size(), 5u);  // an empty text draws nothing
    for (int i = 0; i < 4; ++i) {
        // Numbers are drawn in Persian digits unless a box keeps Latin ones.
        const DrawItem* d =
            FindText(list, "متن " + engine::ShapeDigits(std::to_string(i), engine::DigitShapes::Persian));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->align, cases[i].h) << i;
        EXPECT_EQ(d->valign, cases[i].v) << i;
        EXPECT_TRUE(d->rightToLeft);
    }
    const DrawItem* latin = FindText(list, "Level 10");
    ASSERT_NE(latin, nullptr);
    EXPECT_FALSE(latin->rightToLeft);
    EXPECT_TRUE(latin->bold);
    EXPECT_FLOAT_EQ(latin->fontSize, 30);
    // The font family named in the scene arrives as a font role, not as a name.
    EXPECT_EQ(latin->persianFace, engine::sdl::FontRole::ArabicNaskh);
}

TEST_F(SceneAdapter, EveryLiveParticleBecomesADotInCanvasSpace) {
    ParticleSystem* ps = nullptr;
    Load([&](Scene& s) {
        GameObject* go = Box("Steam", s.CreateGameObject("Root"), {300, 400}, {10, 10});
        ps = go->AddComponent<ParticleSystem>();
        // With no steady emission, the seven particles emitted by hand below are the whole
        // population and the count is exact.
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        ps->startSize = 24;
        go->rect().SetLocalScale(2.f);
    });
    driver.Step(1);
    // Emitted after the step and collected at once, so no simulated time passes between the two.
    ps->Emit(7);
    DrawList list;
    engine::sdl::AppendSceneItems(CollectRenderItems(), list);
    ASSERT_EQ(static_cast<int>(list.size()), ps->particleCount());
    ASSERT_EQ(list.size(), 7u);
    for (const DrawItem& d : list) {
        EXPECT_EQ(d.sprite, engine::sdl::kParticleDot);
        EXPECT_NEAR(d.x, 300, 1e-3);  // no speed, no radius: every dot at the emitter
        EXPECT_NEAR(d.y, 400, 1e-3);
        // Start size 24 times the object's scale 2 gives 48. The product is checked, so it does
        // not matter how the builder splits it between width and scale.
        EXPECT_NEAR(d.width * d.scaleX, 48, 1e-3);
    }
}

// A sprite the registry draws in pieces ("spark" as "spark_0" .. "spark_3"): each
// particle keeps its piece for the whole flight; without the registry it stays whole.
TEST_F(SceneAdapter, ParticlePiecesKeepOneEachThroughTheirFlight) {
    engine::sdl::PainterRegistry look;
    look.SetPieces("spark", 4);
    ParticleSystem* ps = nullptr;
    Load([&](Scene& s) {
        GameObject* go = Box("Confetti", s.CreateGameObject("Root"), {0, 0}, {10, 10});
        ps = go->AddComponent<ParticleSystem>();
        ps->emissionRate = 0;
        // Varied speeds, angles and gravity move the particles apart, so a piece chosen from
        // position or velocity would change during the flight.
        ps->startSpeed = 500;
        ps->startSpeedRandom = 200;
        ps->angleMin = 20;
        ps->angleMax = 160;
        // Five seconds outlast the half second stepped below, so no particle dies and the two
        // lists can be compared entry by entry.
        ps->startLifetime = 5;
        ps->gravity = {0, -700};
        ps->sprite = Sprite::Create("spark", 22, 22);
    });
    driver.Step(1);
    ps->Emit(40);
    // Collects afresh on each call, so it shows the particles as they are at that moment. Passing
    // false leaves the registry out.
    auto sprites = [&look](bool withLook = true) {
        DrawList list;
        engine::sdl::AppendSceneItems(CollectRenderItems(), list, withLook ? &look : nullptr);
        std::vector<std::string> names;
        for (const DrawItem& d : list) names.push_back(d.sprite);
        return names;
    };
    const std::vector<std::string> first = sprites();
    ASSERT_EQ(first.size(), 40u);
    const std::set<std::string> pieces(first.begin(), first.end());
    const std::set<std::string> allowed = {"spark_0", "spark_1", "spark_2", "spark_3"};
    for (const std::string& name : pieces) EXPECT_TRUE(allowed.contains(name)) << name;
    // Guards against a choice stuck on one or two pieces, without demanding that all four turn up
    // among 40 particles.
    EXPECT_GE(pieces.size(), 3u) << "a shower of several pieces";
    driver.Step(30);  // half a second of flight under gravity
    // Compares the names by index, so both the order of the particles and the piece of each must
    // hold.
    EXPECT_EQ(sprites(), first);
    for (const std::string& name : sprites(false)) EXPECT_EQ(name, "spark");
}

TEST_F(SceneAdapter, WindowHooksFeedTheEventSystemAndCollectEachFrame) {
    int clicks = 0, backs = 0;
    Load([&](Scene& s) {
        GameObject* root = s.CreateGameObject("Root");
        Picture("Floor", root, {0, 0}, {1080, 1920}, Color(0.2f, 0.2f, 0.2f));
        Image* button = Picture("Button", root, {200, 300}, {200, 100}, Color(0, 1, 0));
        button->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        // A panel that lets the pointer through covers the button.
        GameObject* glass = Box("Glass", root, {0, 0}, {1080, 1920});
        // Pane is drawn above the button and covers the whole canvas; if its group blocked
        // raycasts, the click below would never reach the button.
        glass->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        Picture("Pane", glass, {0, 0}, {1080, 1920}, Color(1, 1, 1, 0.1f));
    });
    EventSystem::AddBackListener([&] { ++backs; });
    const engine::sdl::SceneHookSet set = engine::sdl::MakeSceneHooks({});
    // Update must come before drawList, because the list handed out belongs to the frame that
    // update has just run.
    auto frame = [&] {
        set.hooks.update(1.0 / 60);
        return set.hooks.drawList();
    };
    // Floor, Button and Pane.
    EXPECT_EQ(frame().size(), 3u);
    // Pointer positions are canvas units. The button spans x 100 to 300 and y 250 to 350, so (210,
    // 290) lies inside it.
    set.hooks.pointer({engine::sdl::PointerPhase::Down, 210, 290, 0});
    set.hooks.pointer({engine::sdl::PointerPhase::Up, 210, 290, 0});
    // The count is read after another frame, so the check holds whether input is handled at once
    // or during the next update.
    frame();
    EXPECT_EQ(clicks, 1);
    // A press outside the button clicks nothing.
    set.hooks.pointer({engine::sdl::PointerPhase::Down, -300, -300, 0});
    set.hooks.pointer({engine::sdl::PointerPhase::Up, -300, -300, 0});
    frame();
    EXPECT_EQ(clicks, 1);
    set.hooks.back();
    frame();
    EXPECT_EQ(backs, 1);
    // The list is taken once per frame; without a new frame there is nothing new.
    EXPECT_TRUE(set.hooks.drawList().empty());
    engine::sdl::RemoveSceneHooks(set);
}

TEST_F(SceneAdapter, OffscreenPictureOfAnEngineSceneShowsItsColours) {
    Load([](Scene& s) {
        GameObject* root = s.CreateGameObject("Root");
        Picture("Red", root, {0, 0}, {1080, 1920}, Color(200 / 255.f, 30 / 255.f, 30 / 255.f));
        GameObject* half = Box("Half", root, {0, 0}, {1080, 1920});
        half->AddComponent<CanvasGroup>()->alpha = 0.5f;
        // Right half of the canvas, blue at half strength.
        Picture("Blue", half, {270, 0}, {540, 1920}, Color(30 / 255.f, 30 / 255.f, 200 / 255.f));
        Image* quarter = Picture("Quarter", root, {-270, 480}, {400, 400}, Color::white());
        quarter->type = Image::Type::Filled;
        quarter->fillMethod = Image::FillMethod::Radial360;
        quarter->fillOrigin = Image::Radial360Top;
        quarter->fillAmount = 0.25f;  // clockwise from the top: the top-right quarter
    });
    driver.Step(1);
    SDL_Surface* s = ShootScene("adapter");
    ASSERT_NE(s, nullptr);
    // Rows are stepped by the surface's pitch, which may be larger than width x 4.
    auto at = [s](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> got, std::array<int, 3> want, const char* where) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 3) << where << " channel " << i;
    };
    // Pixel (60, 900) is canvas (-420, -840): left of the blue half and well below the quarter
    // picture.
    near(at(60, 900), {200, 30, 30}, "left half, red");
    // Half blue over red, per channel: (200 + 30) / 2 = 115, (30 + 30) / 2 = 30, (30 + 200) / 2 =
    // 115.
    near(at(480, 900), {115, 30, 115}, "right half, blue over red at one half");
    // The quarter fill is centred at output (135, 240), 100 px wide.
    near(at(160, 215), {255, 255, 255}, "inside the filled quarter");
    // 25 px left of and below the picture's centre, so in the quadrant opposite the filled one.
    near(at(110, 265), {200, 30, 30}, "the unfilled part shows the floor");
    SDL_FreeSurface(s);
}

// Texts faded out (about to fade in) are handed out apart, for rasterising ahead:
// never drawn, and neither hidden ones nor ones their mask cuts away.
TEST_F(SceneAdapter, FadedTextsAreHandedOutApartFromTheFrame) {
    Load([](Scene& s) {
        GameObject* root = s.CreateGameObject("Root");
        GameObject* guide = Box("Guide", root, {0, 0}, {600, 300});
        guide->AddComponent<CanvasGroup>()->alpha = 0.f;
        Box("Message", guide, {0, 0}, {600, 200})->AddComponent<RtlText>()->SetText("پیام");
        // A picture under the same faded group must appear in neither list, since the second list
        // is for texts.
        Picture("Bubble", guide, {0, 0}, {600, 300}, Color(1, 1, 1));
        Box("Shown", root, {0, 400}, {400, 80})->AddComponent<RtlText>()->SetText("دیده");
        GameObject* hidden = Box("Hidden", root, {0, -400}, {400, 80});
        hidden->AddComponent<CanvasGroup>()->alpha = 0.f;
        hidden->AddComponent<RtlText>()->SetText("پنهان");
        // Faded like the message, so being inactive is the one thing that keeps it out.
        hidden->SetActive(false);
        GameObject* frame = Box("Frame", root, {0, 600}, {100, 100});
        frame->AddComponent<RectMask>();
        // The frame reaches from x -50 to 50, while this box spans 350 to 450. It is active and
        // faded, so the mask alone rules it out.
        GameObject* cut = Box("Cut", frame, {400, 0}, {100, 100});
        cut->AddComponent<CanvasGroup>()->alpha = 0.f;
        cut->AddComponent<RtlText>()->SetText("بیرون");
    });
    driver.Step(1);
    DrawList list, faded;
    engine::sdl::AppendSceneItems(CollectRenderItems(), list, nullptr, &faded);
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_EQ(faded[0].text, "پیام");
    EXPECT_EQ(faded[0].alpha, 0.f);
    EXPECT_EQ(FindText(list, "پیام"), nullptr) << "not drawn";
    EXPECT_NE(FindText(list, "دیده"), nullptr);
    EXPECT_EQ(list.size(), 1u) << "the faded bubble is not drawn either";
    // The list of what may show soon has the faded text too (the hidden one it leaves).
    const DrawList soon = engine::sdl::SceneUpcomingList();
    EXPECT_NE(FindText(soon, "پیام"), nullptr);
    EXPECT_EQ(FindText(soon, "پنهان"), nullptr);
    EXPECT_EQ(FindText(soon, "دیده"), nullptr) << "shown texts are rasterised as they are drawn";
}

// A masked frame 400 units square at the centre, with pages sliding past it.
TEST_F(SceneAdapter, AMaskClipsWhatItsSubtreeDrawsAndWhereThePointerReaches) {
    Load([](Scene& s) {
        GameObject* root = s.CreateGameObject("Root");
        Picture("Floor", root, {0, 0}, {1080, 1920}, Color(0, 0, 0));
        GameObject* frame = Box("Frame", root, {0, 0}, {400, 400});
        frame->AddComponent<RectMask>();
        Picture("Inside", frame, {-100, 0}, {100, 100}, Color(0, 1, 0));
        // Spans x 100 to 300 while the frame ends at 200, so half of it shows. It must accept
        // raycasts for the pointer checks below.
        Picture("Straddling", frame, {200, 0}, {200, 200}, Color(1, 0, 0))->raycastTarget = true;
        // Spans x 400 to 500, wholly past the frame, so it should be dropped rather than listed
        // with a clip.
        Picture("Beyond", frame, {450, 0}, {100, 100}, Color(0, 0, 1));
        // A nested mask clips to the overlap of both.
        GameObject* inner = Box("Inner", frame, {150, 150}, {100, 400});
        inner->AddComponent<RectMask>();
        Picture("Deep", inner, {0, 0}, {300, 50}, Color(1, 1, 0));
        Picture("Unmasked", root, {450, 300}, {100, 100}, Color(1, 1, 1));
    });
    driver.Step(1);
    const DrawList list = engine::sdl::SceneDrawList();
    // Looks pictures up by colour and ignores alpha, so each picture in this scene needs a colour
    // of its own.
    auto find = [&list](engine::sdl::Rgba c) -> const DrawItem* {
        for (const DrawItem& d : list)
            if (d.color.r == c.r && d.color.g == c.g && d.color.b == c.b) return &d;
        return nullptr;
    };
    const DrawItem* inside = find({0, 255, 0, 255});
    const DrawItem* straddling = find({255, 0, 0, 255});
    const DrawItem* deep = find({255, 255, 0, 255});
    const DrawItem* unmasked = find({255, 255, 255, 255});
    ASSERT_TRUE(inside && straddling && deep && unmasked);
    EXPECT_EQ(find({0, 0, 255, 255}), nullptr) << "wholly outside its mask: not drawn";
    for (const DrawItem* d : {inside, straddling}) {
        EXPECT_TRUE(d->clipped);
        // The clip is given by its lowest x and y plus a size. It is the mask's full rectangle,
        // not cut down to the picture, so both items carry the same numbers.
        EXPECT_FLOAT_EQ(d->clipX, -200);
        EXPECT_FLOAT_EQ(d->clipY, -200);
        EXPECT_FLOAT_EQ(d->clipWidth, 400);
        EXPECT_FLOAT_EQ(d->clipHeight, 400);
    }
    EXPECT_TRUE(deep->clipped);
    // Inner spans x 100 to 200 and y -50 to 350; the frame ends at y 200. Their overlap starts at
    // (100, -50) and measures 100 by 250.
    EXPECT_FLOAT_EQ(deep->clipX, 100);
    EXPECT_FLOAT_EQ(deep->clipY, -50);
    EXPECT_FLOAT_EQ(deep->clipWidth, 100);
    EXPECT_FLOAT_EQ(deep->clipHeight, 250);
    EXPECT_FALSE(unmasked->clipped);

    // The pointer reaches the straddling picture inside the frame only.
    GameObject* hit = EventSystem::Raycast({150, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Straddling");
    // Still within the picture's own rectangle but past the frame's edge at 200. Hitting the floor
    // or nothing at all is accepted.
    hit = EventSystem::Raycast({250, 0});
    EXPECT_TRUE(!hit || hit->name() != "Straddling");

    // Drawn: the straddling picture stops at the frame's edge (canvas x 200 = pixel 370).
    SDL_Surface* shot = ShootScene("mask");
    ASSERT_NE(shot, nullptr);
    // Turns canvas units into a pixel, with y flipped, and reads the first byte, which is red. For
    // example (190, -20) becomes pixel (365, 490).
    auto red = [shot](float x, float y) {
        const int px = static_cast<int>(270 + x / 2), py = static_cast<int>(480 - y / 2);
        return static_cast<const Uint8*>(shot->pixels)[py * shot->pitch + px * 4];
    };
    EXPECT_GT(red(190, -20), 200) << "inside the frame";
    // Canvas x 210 is pixel 375, five pixels past the edge, just as the check above is five pixels
    // before it; the black floor should show here.
    EXPECT_LT(red(210, -20), 20) << "past the frame";
    EXPECT_LT(red(450, 0), 20) << "the picture beyond the frame";
    SDL_FreeSurface(shot);
}

}  // namespace
