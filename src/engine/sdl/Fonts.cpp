/*
 * Opens the game's fonts through SDL_ttf and remembers every face and every coverage answer for
 * the life of the library object. The constructor checks all files before starting SDL_ttf, so
 * later calls can build paths from dir_ without checking again. Covers goes through Get, which
 * fills open_; the destructor closes what Get opened.
 */
#include "engine/sdl/Fonts.h"

#include <SDL_ttf.h>

#include <mutex>

#include "engine/platform/Resources.h"

namespace engine::sdl {

namespace {
// FreeType's library object is shared by every font: opening and closing faces is
// serialised so that libraries on other threads (the renderer's painter) may open
// their own. Faces themselves are used by one thread each.
std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

// Rows follow the values of FontRole and columns run regular, bold, because FileName indexes
// directly: (Latin, true) gives kFiles[2][1], "NotoSans-Bold.ttf".
constexpr const char* kFiles[3][2] = {
    {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
    {"NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf"},
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
};
}  // namespace

const char* FontLibrary::FileName(FontRole role, bool bold) { return kFiles[static_cast<int>(role)][bold ? 1 : 0]; }

std::filesystem::path FontLibrary::DefaultDir() { return engine::Resources::Root() / "fonts"; }

FontLibrary::FontLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {
    for (const auto& pair : kFiles)
        for (const char* file : pair) {
            // With an error code, is_regular_file returns false instead of throwing, so an
            // unreadable path also ends in the FontError below.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(dir_ / file, ec))
                throw FontError("missing font file: " + (dir_ / file).string());
        }
    std::lock_guard<std::mutex> hold(FaceLock());
    if (!TTF_WasInit() && TTF_Init() != 0) throw FontError(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    std::lock_guard<std::mutex> hold(FaceLock());
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* FontLibrary::Get(FontRole role, bool bold, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and -5 share the entry of size 1.
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_tuple(static_cast<int>(role), bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const auto path = dir_ / FileName(role, bold);
    TTF_Font* font = nullptr;
    {
        std::lock_guard<std::mutex> hold(FaceLock());
        font = TTF_OpenFont(path.string().c_str(), pixelSize);
        if (!font) throw FontError("cannot open font " + path.string() + ": " + TTF_GetError());
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(key, font);
    return font;
}

bool FontLibrary::Covers(FontRole role, char32_t c) {
    auto key = std::make_pair(static_cast<int>(role), c);
    if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
    // The regular face answers for the bold one too, and one size is enough for the question. The
    // first call for a role may open that face, so it can throw FontError.
    const bool has = TTF_GlyphIsProvided32(Get(role, false, 16), c) != 0;
    coverage_.emplace(key, has);
    return has;
}

}  // namespace engine::sdl
