// The cache of painted pictures: what comes back is the very picture painted; a
// file that is damaged, stale or another picture's is never trusted (the picture is
// painted again and the file rewritten); a second start draws its first frame
// without painting.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/sdl/PictureCache.h"
#include "engine/sdl/PicturePainter.h"
#include "engine/sdl/Renderer2D.h"
#include "platform/TempDir.h"

using namespace engine::sdl;

namespace {

const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

// Soft edges, translucent pixels and a caption: every channel value matters.
PainterRegistry Fixture(std::atomic<int>* paints = nullptr) {
    // The painters keep the counter's address, so it must outlive the registry and any painter
    // thread using it. It is atomic because a picture may be painted on that thread or by the
    // caller.
    PainterRegistry r;
    r.Add("badge", [paints](PaintCanvas& c, TextRenderer* text) {
        if (paints) ++*paints;
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        c.Fill(sdf::Circle(w / 2, h / 2, std::min(w, h) / 2 - 2), Rgba{30, 140, 200, 255});
        c.Fill(sdf::Circle(w / 3, h / 3, std::min(w, h) / 5), Rgba{250, 220, 90, 120});
        // Without a text renderer the caption is left out and the picture differs, so comparisons
        // of badges must pass one.
        if (text) c.Text(*text, "۱۲ سکه", static_cast<int>(h / 4), Rgba{255, 255, 255, 255}, w / 2, h / 2);
    });
    r.Add("floor", [paints](PaintCanvas& c, TextRenderer*) {
        if (paints) ++*paints;
        // A distance of -1 everywhere puts each pixel inside the shape, which gives one flat
        // opaque colour at any size.
        c.Fill([](float, float) { return -1.f; }, Rgba{90, 60, 40, 255});
    });
    return r;
}

// Compares row by row, since the pitch may be wider than the pixels and the bytes between are not
// part of the picture. A null surface on either side counts as different, so a failed load cannot
// pass as a match. Four bytes a pixel are assumed.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Binary mode keeps each byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed before the function returns and
    // the next read sees all of it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class PictureCacheTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the text renderer takes the font library,
    // so fonts must stay above text.
    PictureCacheTest() : fonts(kFonts), text(fonts) {}
    TempDir dir;
    FontLibrary fonts;
    TextRenderer text;
};

TEST_F(PictureCacheTest, APictureComesBackPixelForPixel) {
    const PainterRegistry art = Fixture();
    const PictureCache cache(dir / "pictures", "painters 1");
    // The raw pixels take 173 x 91 x 4 = 62972 bytes, the figure the size on disk is held against
    // below.
    const SurfacePtr painted = art.Paint("badge", 173, 91, &text);  // an odd width: rows are not padded
    EXPECT_FALSE(cache.Load("badge@173x91")) << "nothing stored yet";
    cache.Store("badge@173x91", *painted);
    const SurfacePtr back = cache.Load("badge@173x91");
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(back.get(), painted.get()));
    EXPECT_TRUE(cache.Has("badge@173x91"));
    // Smaller on disk than the pixels it holds.
    EXPECT_LT(std::filesystem::file_size(cache.FileOf("badge@173x91")), 173u * 91u * 4u);
    // A name that could leave the folder stays in it.
    cache.Store("../../escape@4x4", *art.Paint("floor", 4, 4, nullptr));
    // The key climbs two folders up, yet its file must sit directly in the cache's own folder.
    EXPECT_EQ(cache.FileOf("../../escape@4x4").parent_path(), cache.dir());
    EXPECT_TRUE(cache.Load("../../escape@4x4"));
}

// Every way a file can be wrong: it is ignored, never half-trusted.
TEST_F(PictureCacheTest, ADamagedOrForeignFileIsIgnored) {
    const PainterRegistry art = Fixture();
    const PictureCache cache(dir / "pictures", "painters 1");
    const std::string key = "badge@64x48";
    cache.Store(key, *art.Paint("badge", 64, 48, &text));
    // 64x48 and 48x64 have the same number of pixels, so a mix-up of the two cannot be noticed
    // from the pixel count alone.
    cache.Store("badge@48x64", *art.Paint("badge", 48, 64, &text));
    const std::filesystem::path file = cache.FileOf(key);
    const std::string good = ReadAll(file);
    // The offsets used below, such as 20 or size - 12, need a file long enough to hold them.
    ASSERT_GT(good.size(), 100u);
    const std::string other = ReadAll(cache.FileOf("badge@48x64"));

    // The bytes are made when the case runs. Has() is expected to refuse a file that is too short
    // or one byte too long, so the length counts as well as the header; only damage that keeps
    // both intact, like a flipped pixel byte, gets past it and is left for Load() to find.
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        bool headerFits;  // Has() reads only the header
    };
    auto flipped = [&good](std::size_t at) {
        std::string b = good;
        // XOR with a nonzero value changes the byte whatever it was, so a case can never leave the
        // file good by chance.
        b[at] = static_cast<char>(b[at] ^ 0x5A);
        return b;
    };
    const Case cases[] = {
        {"empty", [] { return std::string(); }, false},
        {"cut short in the pixels", [&] { return good.substr(0, good.size() - 7); }, false},
        {"cut short in the header", [&] { return good.substr(0, 20); }, false},
        {"a byte more", [&] { return good + "x"; }, false},
        {"a pixel byte flipped", [&] { return flipped(good.size() - 12); }, true},
        {"the magic flipped", [&] { return flipped(0); }, false},
        {"the version flipped", [&] { return flipped(14); }, false},
        {"another picture's file", [&] { return other; }, false},
        {"not a picture at all", [] { return std::string(4096, '\x7f'); }, false},
    };
    for (const Case& c : cases) {
        // The whole file is replaced each time, so damage from one case does not carry over to the
        // next.
        WriteAll(file, c.bytes());
        EXPECT_FALSE(cache.Load(key)) << c.what;
        EXPECT_EQ(cache.Has(key), c.headerFits) << c.what;
    }
    // The same file under another painters' version is stale.
    WriteAll(file, good);
    const PictureCache newer(dir / "pictures", "painters 2");
    std::filesystem::create_directories(newer.dir());
    // Each version has its own folder, so a stale file would normally not be met at all. Copying
    // it into the new folder shows that the file itself is checked for its version too. The copy
    // has no overwrite option and would throw if both versions shared one path.
    std::filesystem::copy_file(file, newer.FileOf(key));
    EXPECT_FALSE(newer.Load(key));
    EXPECT_TRUE(cache.Load(key)) << "the good file still reads";
}

// A damaged file is painted again by whoever needs it and written anew.
TEST_F(PictureCacheTest, ThePainterRepaintsAndRewritesADamagedFile) {
    std::atomic<int> paints{0};
    const PainterRegistry art = Fixture(&paints);
    auto cache = std::make_shared<const PictureCache>(dir / "pictures", "painters 1");
    const std::string key = "badge@80x80";
    {
        // The first painter fills the cache. Drain comes before the block ends so that the file is
        // written by the time it is read and damaged below.
        PicturePainter painter(art, kFonts, cache);
        painter.Ask(key, "badge", 80, 80);
        ASSERT_TRUE(painter.Take(key, text));
        painter.Drain();
    }
    ASSERT_EQ(paints, 1);
    std::string bytes = ReadAll(cache->FileOf(key));
    // The flip keeps the file's length, so the damage has to be found from its contents.
    bytes[bytes.size() / 2 + 40] ^= 0x11;
    WriteAll(cache->FileOf(key), bytes);
    {
        PicturePainter painter(art, kFonts, cache);
        painter.Ask(key, "badge", 80, 80);
        const auto picture = painter.Take(key, text);
        ASSERT_TRUE(picture);
        // This count must be checked before the comparison below, which paints through the same
        // counted registry and raises it again.
        EXPECT_EQ(paints, 2) << "painted again";
        EXPECT_TRUE(SamePixels(picture.get(), art.Paint("badge", 80, 80, &text).get()));
        painter.Drain();
    }
    paints = 0;
    // Loading straight from the cache, with no painter in between, proves the file on disk was
    // replaced and not just the picture in memory.
    const SurfacePtr rewritten = cache->Load(key);
    ASSERT_TRUE(rewritten) << "the file was written anew";
    EXPECT_TRUE(SamePixels(rewritten.get(), art.Paint("badge", 80, 80, &text).get()));
}

// Pictures asked for ahead go to the disk, not to memory, and come back when shown.
TEST_F(PictureCacheTest, PicturesAskedAheadWaitOnDisk) {
    std::atomic<int> paints{0};
    const PainterRegistry art = Fixture(&paints);
    auto cache = std::make_shared<const PictureCache>(dir / "pictures", "painters 1");
    PicturePainter painter(art, kFonts, cache);
    // Far past the in-memory budget for pictures asked ahead: with the disk, none is refused.
    const int count = static_cast<int>(PicturePainter::kAheadBytes / (512 * 512 * 4)) + 3;
    // The keys differ although the picture is the same, so each one is painted and stored on its
    // own.
    for (int k = 0; k < count; ++k) painter.Ask("floor@" + std::to_string(k), "floor", 512, 512, true);
    // The counter and the files can be checked only once the thread has finished its queue.
    painter.Drain();
    EXPECT_EQ(paints, count);
    for (int k = 0; k < count; ++k) EXPECT_TRUE(cache->Has("floor@" + std::to_string(k))) << k;
    // The last key is one that the memory budget alone would have refused.
    const auto shown = painter.Take("floor@" + std::to_string(count - 1), text);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(SamePixels(shown.get(), art.Paint("floor", 512, 512, nullptr).get()));
    EXPECT_EQ(paints, count + 1) << "only the comparison above painted again";
    // One picture was taken, so one was read; the others stay on disk and are not loaded back.
    EXPECT_EQ(painter.readFromCache(), 1u);
}

// The first frame of a later start reads its pictures and paints none, and looks the same.
TEST_F(PictureCacheTest, ALaterStartDrawsItsFirstFrameWithoutPainting) {
    std::atomic<int> paints{0};
    const PainterRegistry art = Fixture(&paints);
    auto cache = std::make_shared<const PictureCache>(dir / "pictures", "painters 1");
    DrawItem floor;
    floor.sprite = "floor";
    // The viewport halves these units: the floor covers the 540 x 960 target and the badge becomes
    // 250 x 150 pixels before it is turned.
    floor.width = 1080;
    floor.height = 1920;
    DrawItem badge;
    badge.sprite = "badge";
    badge.width = 500;
    badge.height = 300;
    badge.rotation = 20;
    const DrawList frame{floor, badge};
    auto firstFrame = [&](SDL_Surface* target) {
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        // ASSERT returns from the lambda only, not from the test, and needs the lambda to return
        // nothing.
        ASSERT_NE(sdl, nullptr);
        {
            auto painter = std::make_unique<PicturePainter>(art, kFonts, cache);
            // The renderer takes ownership of the painter below, so this plain pointer is kept for
            // Drain. It is valid only while the renderer lives, that is, inside this block.
            PicturePainter* p = painter.get();
            // The pictures are asked for with the same viewport and list that Draw uses, so that
            // what is prepared is what the frame then takes.
            Renderer2D::PaintAhead(*p, art, Viewport::Fit(540, 960), frame, false);
            Renderer2D renderer(sdl, fonts, &art, std::move(painter));
            renderer.SetViewport(Viewport::Fit(540, 960));
            renderer.Draw(frame);
            // SDL may hold draw calls back in a batch; flushing puts them on the target while the
            // renderer's textures still exist.
            SDL_RenderFlush(sdl);
            p->Drain();
        }
        // The block above has ended, so the Renderer2D that draws through this SDL renderer is
        // gone before it is destroyed.
        SDL_DestroyRenderer(sdl);
    };
    SurfacePtr first(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr later(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    firstFrame(first.get());
    // Floor and badge are painted once each: asking ahead and then drawing must not paint the same
    // picture twice.
    EXPECT_EQ(paints, 2);
    paints = 0;
    firstFrame(later.get());
    EXPECT_EQ(paints, 0) << "a later start paints nothing";
    EXPECT_TRUE(SamePixels(first.get(), later.get()));
}

// Pictures shipped with the game (a read-only folder of the cache's layout): read
// when the cache has none; a faulty one is painted, kept in the cache and never
// written back, whether the picture is needed now or asked for ahead.
TEST_F(PictureCacheTest, AShippedPictureIsReadAndAFaultyOneIsPaintedIntoTheCache) {
    const std::string key = "badge@72x40";
    // The reference pictures come from a registry without a counter, so making them does not
    // disturb the counts checked in the loop.
    const PainterRegistry plain = Fixture();
    const SurfacePtr expected = plain.Paint("badge", 72, 40, &text);
    // An empty spoil leaves the shipped file good. The checks below also use it to choose what to
    // expect: no painting and no file in the cache when it is empty, one painting and one file
    // when it is set.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& file)> spoil;
    };
    const Case cases[] = {
        {"good", nullptr},
        {"a pixel byte flipped",
         [](const std::filesystem::path& f) {
             std::string b = ReadAll(f);
             b[b.size() - 9] = static_cast<char>(b[b.size() - 9] ^ 0x40);
             WriteAll(f, b);
         }},
        {"cut short", [](const std::filesystem::path& f) { WriteAll(f, ReadAll(f).substr(0, 30)); }},
        {"another picture's",
         [&](const std::filesystem::path& f) {
             // Two levels up from the file is the root of the shipped folder, so this cache, with
             // the same version, stores its picture beside the one to be replaced.
             const PictureCache other(f.parent_path().parent_path(), "painters 1");
             other.Store("badge@40x72", *plain.Paint("badge", 40, 72, &text));
             std::filesystem::copy_file(other.FileOf("badge@40x72"), f,
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    // Each of the eight rounds gets its own pair of folders, so nothing kept by one can help
    // another. Round 0 is the good case, and its folder is used again after the loop, so that case
    // must stay first.
    int run = 0;
    for (const Case& c : cases) {
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (ahead ? ", asked ahead" : ", needed now"));
            const std::filesystem::path shipped = dir / ("shipped" + std::to_string(run));
            const std::filesystem::path own = dir / ("own" + std::to_string(run++));
            const PictureCache seedWriter(shipped, "painters 1");
            seedWriter.Store(key, *expected);
            if (c.spoil) c.spoil(seedWriter.FileOf(key));
            // Read after the spoiling, so the later comparison also shows that a faulty shipped
            // file is left as it was, not repaired.
            const std::string seedBytes = ReadAll(seedWriter.FileOf(key));

            // Counter, registry and cache are declared before the painters that use them, so they
            // are destroyed after them.
            std::atomic<int> paints{0};
            const PainterRegistry art = Fixture(&paints);
            auto cache = std::make_shared<const PictureCache>(own, "painters 1", shipped);
            {
                PicturePainter painter(art, kFonts, cache);
                painter.Ask(key, "badge", 72, 40, ahead);
                // Draining first lets the thread deal with the picture before it is taken. In the
                // other rounds Take follows at once and may have to do the work itself.
                if (ahead) painter.Drain();
                const auto picture = painter.Take(key, text);
                ASSERT_TRUE(picture);
                EXPECT_TRUE(SamePixels(picture.get(), expected.get()));
                EXPECT_EQ(paints, c.spoil ? 1 : 0);
                // Waits for a painted picture to reach the cache's folder before that folder is
                // looked at.
                painter.Drain();
            }
            EXPECT_EQ(ReadAll(seedWriter.FileOf(key)), seedBytes) << "the shipped file is never written";
            EXPECT_EQ(std::filesystem::exists(cache->FileOf(key)), c.spoil != nullptr)
                << "only a picture painted is kept in the cache";
            paints = 0;
            // A new painter holds nothing in memory, so the picture must come from disk: the
            // shipped folder in the good case, the cache's own in the others.
            PicturePainter later(art, kFonts, cache);
            later.Ask(key, "badge", 72, 40);
            const auto again = later.Take(key, text);
            EXPECT_TRUE(SamePixels(again.get(), expected.get()));
            EXPECT_EQ(paints, 0) << "the next start reads it";
        }
    }
    // Another painters' version never reads the shipped folder of this one.
    const PictureCache newer(dir / "own-newer", "painters 2", dir / "shipped0");
    // The folder shipped0 holds a good picture under this key, so only the version can be the
    // reason it is refused.
    EXPECT_FALSE(newer.Has(key));
    EXPECT_FALSE(newer.Load(key));
}

TEST_F(PictureCacheTest, ANewVersionClearsTheOldFolders) {
    const PainterRegistry art = Fixture();
    const PictureCache old(dir / "pictures", "painters 1");
    old.Store("floor@8x8", *art.Paint("floor", 8, 8, nullptr));
    // A file placed directly in the root, beside the version folders, shows that the clearing
    // removes only what belongs to the cache.
    WriteAll(dir / "pictures" / "notes.txt", "kept");  // not the cache's own
    std::atomic<int> paints{0};
    auto cache = std::make_shared<const PictureCache>(dir / "pictures", "painters 2");
    const PainterRegistry counted = Fixture(&paints);
    {
        // Constructing a cache for a new version does not clear the old folder by itself: an
        // earlier test does so and still reads the old file. The old folder is expected gone only
        // after a painter has worked with the new cache and been drained.
        PicturePainter painter(counted, kFonts, cache);
        painter.Ask("floor@8x8", "floor", 8, 8);
        EXPECT_TRUE(painter.Take("floor@8x8", text));
        painter.Drain();
    }
    EXPECT_EQ(paints, 1) << "the old version's picture is not used";
    EXPECT_FALSE(std::filesystem::exists(old.dir()));
    EXPECT_TRUE(std::filesystem::exists(dir / "pictures" / "notes.txt"));
    EXPECT_TRUE(cache->Load("floor@8x8"));
}

// A cache that cannot be written costs nothing but the painting.
TEST_F(PictureCacheTest, ACacheThatCannotBeWrittenStillPaints) {
    // A plain file takes the path of the root folder, so no folder can be made there and each
    // attempt to store a picture fails.
    WriteAll(dir / "pictures", "a file where the folder should be");
    std::atomic<int> paints{0};
    const PainterRegistry art = Fixture(&paints);
    auto cache = std::make_shared<const PictureCache>(dir / "pictures", "painters 1");
    PicturePainter painter(art, kFonts, cache);
    // One picture is needed now and one is asked ahead, since the second would otherwise wait on
    // disk and has to be kept elsewhere here.
    painter.Ask("badge@30x30", "badge", 30, 30);
    painter.Ask("floor@30x30", "floor", 30, 30, true);
    EXPECT_TRUE(painter.Take("badge@30x30", text));
    painter.Drain();
    // Asked ahead and not kept on disk: kept in memory instead, as without a cache.
    const auto ahead = painter.Take("floor@30x30", text);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(SamePixels(ahead.get(), art.Paint("floor", 30, 30, nullptr).get()));
    EXPECT_EQ(paints, 3) << "each painted once, and once more for the comparison";
    EXPECT_FALSE(cache->Load("badge@30x30"));
    // The file in the way must be neither deleted nor overwritten to make room for the cache.
    EXPECT_EQ(ReadAll(dir / "pictures"), "a file where the folder should be");
}

}  // namespace
