// The whole offscreen path (driver, renderer, draw list, PNG) on a scene of known
// colours, and the text layout rules that the eye would otherwise have to check.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/platform/Utf8.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/Window.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

DrawItem Rect(float x, float y, float w, float h, Rgba c) {
    DrawItem d;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.color = c;
    return d;
}

// Reads from a surface already converted to ABGR8888 (bytes R, G, B, A).
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
}

void ExpectNear(Rgba got, Rgba want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zerafin_sdl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(OffscreenRender, KnownSceneShowsExpectedColoursThroughTheScreenshotPath) {
    WindowOptions opts;
    opts.width = 600;  // wider than 9:16, so the canvas is letterboxed left and right
    opts.height = 960;
    opts.fontDir = kFonts;
    opts.screenshot = dir_ / "shot.png";
    opts.frames = 3;
    int frames = 0, updates = 0;
    WindowHooks hooks;
    hooks.update = [&](double dt) {
        ++updates;
        EXPECT_NEAR(dt, 1.0 / 60.0, 1e-9);
    };
    hooks.drawList = [&] {
        ++frames;
        DrawList l;
        l.push_back(Rect(0, 0, 1080, 1920, {200, 30, 30, 255}));        // red canvas
        l.push_back(Rect(-270, 480, 540, 960, {30, 200, 30, 255}));     // green top-left quarter
        DrawItem half = Rect(270, -480, 540, 960, {30, 30, 200, 255});  // blue, half transparent
        half.alpha = 0.5f;
        l.push_back(half);
        DrawItem fill = Rect(270, 480, 400, 400, {255, 255, 255, 255});  // a quarter, radial
        fill.filled = true;
        fill.fill = {FillKind::Radial360, 0, true, 0.25f};
        l.push_back(fill);
        DrawItem rotated = Rect(-270, -480, 300, 100, {250, 250, 0, 255});
        rotated.rotation = 90;  // stands upright
        l.push_back(rotated);
        DrawItem label;
        label.kind = DrawItem::Kind::Text;
        label.text = "سلام";
        label.x = 0;
        label.y = 0;
        label.width = 600;
        label.height = 200;
        label.fontSize = 120;
        label.color = {255, 255, 255, 255};
        l.push_back(label);
        return l;
    };
    ASSERT_EQ(RunWindowed(opts, hooks), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(updates, 3);

    SDL_Surface* loaded = IMG_Load(opts.screenshot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 600);
    ASSERT_EQ(shot->h, 960);
    // Canvas 540 wide centred: bars of 30 px at each side.
    ExpectNear(PixelAt(shot, 5, 480), {18, 10, 8, 255}, 2, "left bar");
    ExpectNear(PixelAt(shot, 594, 480), {18, 10, 8, 255}, 2, "right bar");
    ExpectNear(PixelAt(shot, 30 + 60, 60), {30, 200, 30, 255}, 2, "green quarter (y grows upward)");
    ExpectNear(PixelAt(shot, 30 + 500, 920), {115, 30, 115, 255}, 3, "half-transparent blue over red");
    // Radial quarter from the bottom, clockwise: the bottom-left part of its box is white.
    ExpectNear(PixelAt(shot, 30 + 270 + 40, 240 + 60), {255, 255, 255, 255}, 2, "filled part");
    ExpectNear(PixelAt(shot, 30 + 270 + 160, 240 + 60), {200, 30, 30, 255}, 2, "unfilled part");
    // A 150 x 50 px bar turned upright: tall, not wide.
    ExpectNear(PixelAt(shot, 30 + 135, 720 - 60), {250, 250, 0, 255}, 2, "rotated bar, vertical extent");
    ExpectNear(PixelAt(shot, 30 + 135 + 50, 720), {200, 30, 30, 255}, 2, "rotated bar, no horizontal extent");
    // Text: some white ink in the middle band, none far outside it.
    int ink = 0;
    for (int x = 130; x < 470; ++x)
        for (int y = 440; y < 520; ++y)
            if (PixelAt(shot, x, y).g > 200) ++ink;
    EXPECT_GT(ink, 200);
    SDL_FreeSurface(shot);
}

// A wide letter on a tile keeps a margin inside its rect; a narrow one keeps its size.
TEST_F(OffscreenRender, LoneLetterShrinksToItsBoxButNeverGrows) {
    struct Case {
        const char* letter;
        int fontSize;
        bool shrinks;
    };
    const Case cases[] = {{"ش", 160, true}, {"د", 60, false}};
    constexpr float kBox = 0.6f;
    PainterRegistry look;
    look.SetLoneGlyphBox(kBox);
    for (const Case& c : cases) {
        WindowOptions opts;
        opts.pictures = &look;
        opts.width = 540;
        opts.height = 960;
        opts.fontDir = kFonts;
        opts.screenshot = dir_ / "letter.png";
        opts.frames = 1;
        WindowHooks hooks;
        hooks.drawList = [&] {
            DrawList l;
            l.push_back(Rect(0, 0, 1080, 1920, {0, 0, 0, 255}));
            DrawItem letter;
            letter.kind = DrawItem::Kind::Text;
            letter.text = c.letter;
            letter.width = 200;
            letter.height = 200;  // 100 x 100 px in the middle of the shot
            letter.fontSize = c.fontSize;
            letter.bold = true;
            letter.color = {255, 255, 255, 255};
            l.push_back(letter);
            return l;
        };
        ASSERT_EQ(RunWindowed(opts, hooks), 0);
        SDL_Surface* loaded = IMG_Load(opts.screenshot.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        int minX = shot->w, maxX = -1, minY = shot->h, maxY = -1;
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x)
                if (PixelAt(shot, x, y).g > 60) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        SDL_FreeSurface(shot);
        ASSERT_GE(maxX, minX) << c.letter;
        const float boxPx = 100 * kBox;
        EXPECT_LE(maxX - minX + 1, boxPx + 2) << c.letter;
        EXPECT_LE(maxY - minY + 1, boxPx + 2) << c.letter;
        EXPECT_NEAR((minX + maxX) / 2.0, 270, 2) << c.letter;  // still centred on its outline
        EXPECT_NEAR((minY + maxY) / 2.0, 480, 2) << c.letter;
        // Measured against the letter as rasterised at that size.
        FontLibrary fonts(kFonts);
        TextRenderer text(fonts);
        TextStyle style;
        style.pixelSize = c.fontSize / 2;
        style.bold = true;
        const RenderedText natural = text.Render(c.letter, style);
        if (c.shrinks)
            EXPECT_LT(maxX - minX + 1, natural.width - 4) << c.letter;
        else
            EXPECT_NEAR(maxX - minX + 1, natural.width, 2) << c.letter;
    }
}

// A window's pictures are painted once: after their textures have been let go
// (the window closed for a while) opening it again only uploads them.
TEST(SpriteCache, PicturesArePaintedOnceAndReusedAfterTheirTexturesGo) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    FontLibrary fonts(kFonts);
    PainterRegistry pictures;
    // Soft-edged, half-transparent pictures: kept pixels must not be blended again.
    auto fill = [](PaintCanvas& c, TextRenderer*) {
        c.Fill(sdf::RoundRect(c.width() / 2.f, c.height() / 2.f, c.width() / 2.f - 8, c.height() / 2.f - 8, 40),
               Rgba{200, 120, 40, 150});
    };
    pictures.Add("panel", fill);
    pictures.Add("dim", fill);
    {
        Renderer2D renderer(sdl, fonts, &pictures);
        renderer.SetViewport(Viewport::Fit(540, 960));
        DrawItem panel = Rect(0, 0, 900, 1200, {255, 255, 255, 255});
        panel.sprite = "panel";
        DrawItem dim = Rect(0, 0, 1080, 1920, {0, 0, 0, 150});
        dim.sprite = "dim";
        const DrawList window{dim, panel};
        renderer.Draw(window);
        SDL_RenderFlush(sdl);
        const std::vector<Uint8> first(static_cast<Uint8*>(target->pixels),
                                       static_cast<Uint8*>(target->pixels) + target->pitch * target->h);
        const auto painted = renderer.stats().spritesPainted;
        EXPECT_EQ(painted, 2u);
        for (int i = 0; i < 400; ++i) renderer.Draw({});  // closed long enough to drop the textures
        EXPECT_EQ(renderer.stats().spriteTextures, 0u);
        renderer.Draw(window);
        SDL_RenderFlush(sdl);
        EXPECT_EQ(renderer.stats().spritesPainted, painted);
        const std::vector<Uint8> again(static_cast<Uint8*>(target->pixels),
                                       static_cast<Uint8*>(target->pixels) + target->pitch * target->h);
        EXPECT_TRUE(first == again) << "the kept pictures look as painted";
        EXPECT_EQ(renderer.stats().spriteTextures, 2u);
        // At another size (the window was resized) the picture is painted for it.
        panel.width = 600;
        renderer.Draw({dim, panel});
        EXPECT_EQ(renderer.stats().spritesPainted, painted + 1);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(OffscreenRender, MissingFontIsNamedAndFails) {
    WindowOptions opts;
    opts.fontDir = dir_ / "no-fonts";
    opts.screenshot = dir_ / "x.png";
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(opts, {}), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NotoSansArabic-Regular.ttf"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(opts.screenshot));
}

TEST_F(OffscreenRender, MissingPictureIsNamedAndFails) {
    engine::Resources::SetRoot(dir_);
    WindowOptions opts;
    opts.fontDir = kFonts;
    opts.screenshot = dir_ / "x.png";
    WindowHooks hooks;
    hooks.drawList = [] {
        DrawItem d = Rect(0, 0, 100, 100, {255, 255, 255, 255});
        d.sprite = "no_such_picture";
        return DrawList{d};
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(opts, hooks), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no_such_picture.png"), std::string::npos) << err;
}

// With no display SDL would fall back to its offscreen driver and run the game
// unseen; the window must refuse instead and say what to do.
TEST_F(OffscreenRender, NoDisplaySaysSoInOneLineAndFails) {
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
        explicit SavedEnv(std::string n) : name(std::move(n)) {
            if (const char* v = std::getenv(name.c_str())) value = v;
            unsetenv(name.c_str());
        }
        ~SavedEnv() {
            if (value) setenv(name.c_str(), value->c_str(), 1);
        }
    } display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    WindowOptions opts;
    opts.fontDir = kFonts;
    opts.frames = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(opts, {}), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no display available"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(Viewport, PointerPixelsMapToCanvasThroughTheLetterbox) {
    struct Case {
        int w, h;
        float px, py, cx, cy;
    };
    const Case cases[] = {
        {540, 960, 270, 480, 0, 0},                                            // centre
        {540, 960, 0, 0, -540, 960},                                           // top-left corner
        {1080, 1920, 1080, 1920, 540, -960}, {600, 960, 30, 960, -540, -960},  // bars at the sides
        {540, 1200, 270, 120, 0, 960},                                         // bars above and below
    };
    for (const Case& c : cases) {
        const PointerEvent e = PointerFromPixels(PointerPhase::Down, c.px, c.py, c.w, c.h);
        EXPECT_NEAR(e.x, c.cx, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(e.y, c.cy, 0.01f) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(Viewport::Fit(600, 960).InsideCanvas(10, 500));
    EXPECT_TRUE(Viewport::Fit(600, 960).InsideCanvas(40, 500));
}

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(0);
        fonts_ = new FontLibrary(kFonts);
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    static FontLibrary* fonts_;
};
FontLibrary* TextLayoutTest::fonts_ = nullptr;

TEST_F(TextLayoutTest, WrapsInLogicalOrderAndRightAligns) {
    TextRenderer text(*fonts_);
    TextStyle style;
    style.pixelSize = 40;
    style.wrapWidth = 300;
    style.align = HAlign::Right;
    const std::string s = "این یک متن طولانی است که باید در چند خط شکسته شود";
    const TextLayout layout = text.Layout(s, style);
    ASSERT_GE(layout.lines.size(), 3u);
    std::size_t next = 0;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 300);
        EXPECT_GE(line.start, next);  // lines follow the logical order
        next = line.end;
        EXPECT_EQ(line.x + line.width, layout.width);  // flush right
    }
    // The first word read is the rightmost of the first line.
    const std::u32string first = layout.VisualLine(0);
    std::u32string firstWord = engine::utf8::Decode("این");
    std::reverse(firstWord.begin(), firstWord.end());
    EXPECT_EQ(first.substr(first.size() - 3), firstWord);
}

// Seven equal words in a box three words wide: greedy breaking leaves the seventh
// alone; it gets a companion from the line above instead (3, 2, 2).
TEST_F(TextLayoutTest, NoWordAloneOnTheLastLineWhenABetterBreakExists) {
    TextRenderer text(*fonts_);
    TextStyle style;
    style.pixelSize = 40;
    style.rightToLeft = true;
    const TextLayout three = text.Layout("سکه سکه سکه", style);
    style.wrapWidth = three.width + 2;
    const std::string seven = "سکه سکه سکه سکه سکه سکه سکه";
    const TextLayout layout = text.Layout(seven, style);
    ASSERT_EQ(layout.lines.size(), 3u);
    std::vector<int> words;
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, style.wrapWidth);
        const std::u32string logical = layout.paragraphs[0].text.substr(line.start, line.end - line.start);
        words.push_back(1 + static_cast<int>(std::count(logical.begin(), logical.end(), U' ')));
    }
    EXPECT_EQ(words, (std::vector<int>{3, 2, 2}));
    // Two words on two lines stay as they are: there is no better break.
    style.wrapWidth = text.Layout("سکه", style).width + 2;
    EXPECT_EQ(text.Layout("سکه سکه", style).lines.size(), 2u);
}

TEST_F(TextLayoutTest, PicksFontsByCoverageAndKeepsJoinersInTheirWord) {
    TextRenderer text(*fonts_);
    TextStyle style;
    style.pixelSize = 32;
    const TextLayout layout = text.Layout("کتاب‌ها (Zerafin) ۱۲", style);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& roles = layout.roles[0];
    const std::u32string& t = layout.paragraphs[0].text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (IsArabicScript(t[i]) || t[i] == 0x200C) {
            EXPECT_EQ(roles[i], FontRole::ArabicSans) << i;
        }
        if (t[i] == U'(' || t[i] == U')' || (t[i] >= U'A' && t[i] <= U'z')) {
            EXPECT_EQ(roles[i], FontRole::Latin) << i;
        }
    }
    // "کتاب‌ها" (with its ZWNJ) is one run, shaped right to left.
    const auto& runs = layout.lines[0].runs;
    const bool wordIsOneRun = std::any_of(
        runs.begin(), runs.end(), [](const LaidOutRun& r) { return r.start == 0 && r.end >= 7 && (r.level & 1); });
    EXPECT_TRUE(wordIsOneRun);
}

TEST_F(TextLayoutTest, SingleLetterIsCroppedToItsOutline) {
    TextRenderer text(*fonts_);
    TextStyle style;
    style.pixelSize = 100;
    const RenderedText letter = text.Render("ژ", style);
    ASSERT_TRUE(letter.surface);
    EXPECT_TRUE(letter.inkCentred);
    const TextLayout box = text.Layout("ژ", style);
    EXPECT_LT(letter.height, box.height);  // not the tall line box
    const RenderedText word = text.Render("ژاله", style);
    EXPECT_FALSE(word.inkCentred);
}

TEST_F(TextLayoutTest, RichTextColoursAndBoldRuns) {
    TextRenderer text(*fonts_);
    TextStyle style;
    style.pixelSize = 32;
    style.richText = true;
    const TextLayout layout = text.Layout("شما <color=#ff0000><b>۵۰</b></color> سکه <i>x</i>", style);
    EXPECT_TRUE(layout.anyColor);
    const auto& p = layout.paragraphs[0].text;
    EXPECT_EQ(p, engine::utf8::Decode("شما ۵۰ سکه <i>x</i>"));  // unknown tags stay literal
    const auto& styles = layout.styles[0];
    EXPECT_TRUE(styles[4].bold);
    EXPECT_TRUE(styles[4].hasColor);
    EXPECT_EQ(styles[4].color, (Rgba{255, 0, 0, 255}));
    EXPECT_FALSE(styles[0].bold);
    EXPECT_FALSE(text.Layout("<b>x", style).styles[0][0] == CharStyle{});
    EXPECT_EQ(ParseColor("#12345678"), (Rgba{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(ParseColor("Orange"), (Rgba{255, 165, 0, 255}));
    EXPECT_FALSE(ParseColor("#12"));
    EXPECT_FALSE(ParseColor("nocolor"));
}

}  // namespace
