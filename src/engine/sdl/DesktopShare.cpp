/*
 * Puts shared text on the SDL clipboard and turns named painter pictures into PNG bytes held in
 * memory. Two install calls hook these into ShareSheet and PictureEncoder, which then call back
 * into the code here. A picture request goes from the registry's painter to an SDL surface, then
 * through SDL_image into a byte vector by way of a custom SDL_RWops. Sharing reports its outcome
 * through a callback, while encoding throws PictureError.
 */
#include "engine/sdl/DesktopShare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/PictureEncoder.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/TextRenderer.h"

namespace engine::sdl {
namespace {

// An SDL_RWops that appends to a byte vector, so IMG_SavePNG_RW writes into memory.
size_t WriteToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects written, not bytes; with size 4 and count 10, 40 bytes are
    // appended and 10 is returned.
    return count;
}
Sint64 VectorSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is asked while writing; the writer appends.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return VectorSize(rw);
    return -1;
}
int CloseVector(SDL_RWops* rw) {
    // Frees only the RWops. The vector behind data1 is a local of EncodeSurface and must outlive
    // this call.
    SDL_FreeRW(rw);
    return 0;
}

std::vector<std::uint8_t> EncodeSurface(SDL_Surface* surface, std::string_view name) {
    std::vector<std::uint8_t> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw PictureError("picture \"" + std::string(name) + "\": " + SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = VectorSize;
    rw->seek = VectorSeek;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = WriteToVector;
    rw->close = CloseVector;
    // The 1 hands rw over to SDL_image, which closes it through CloseVector, so it must not be
    // freed again here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0)
        throw PictureError("picture \"" + std::string(name) + "\": PNG encoding failed: " + IMG_GetError());
    return png;
}

}  // namespace

void ShareToClipboard(const ShareRequest& request, const ShareSheet::Callback& done) {
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // The video check comes first, so the clipboard is not touched without the subsystem, and
    // SDL_GetError is quoted only when SDL itself refused.
    if (!video || SDL_SetClipboardText(request.text.c_str()) != 0) {
        Log::Warning("ShareSheet: no clipboard in this run (" +
                     std::string(video ? SDL_GetError() : "no video subsystem") + "); \"" + request.subject +
                     "\" not shared");
        if (done) done(ShareResult::NotShared, "");
        return;
    }
    // The text is the player's to paste; the log names only what went with it.
    Log::Info("ShareSheet: \"" + request.subject + "\" copied to the clipboard" +
              (request.file.empty() ? std::string() : ", picture " + request.file.string()));
    if (done) done(ShareResult::Shared, "clipboard");
}

void InstallClipboardShareSheet() { ShareSheet::SetOpener(ShareToClipboard); }

void InstallPictureEncoder(const PainterRegistry& registry) {
    // Member order matters: text is built on a reference to library, so it is declared last and
    // destroyed first.
    struct Fonts {
        std::unique_ptr<FontLibrary> library;
        std::unique_ptr<TextRenderer> text;
    };
    auto fonts = std::make_shared<Fonts>();
    PictureEncoder::SetEncoder([&registry, fonts](std::string_view name, int width, int height) {
        if (!registry.Has(name)) throw PictureError("picture \"" + std::string(name) + "\": no painter by that name");
        // Tests text, the last one built, so if either constructor throws, the next request builds
        // both again.
        if (!fonts->text) {
            fonts->library = std::make_unique<FontLibrary>(FontLibrary::DefaultDir());
            fonts->text = std::make_unique<TextRenderer>(*fonts->library);
        }
        SurfacePtr surface = registry.Paint(name, width, height, fonts->text.get());
        if (!surface) throw PictureError("picture \"" + std::string(name) + "\": painting failed");
        return EncodeSurface(surface.get(), name);
    });
}

}  // namespace engine::sdl
