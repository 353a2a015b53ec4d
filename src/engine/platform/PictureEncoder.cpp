/*
 * Passes picture requests to an installed encoder function and turns a missing encoder, a bad size
 * or an empty result into a PictureError naming the picture.
 */
#include "engine/platform/PictureEncoder.h"

#include <string>
#include <utility>

namespace engine {
namespace {
// Built on first use, so an encoder can be installed even during static initialisation. Installing
// an empty function removes it.
PictureEncoder::Encoder& Current() {
    static PictureEncoder::Encoder encoder;
    return encoder;
}
}  // namespace

void PictureEncoder::SetEncoder(Encoder encoder) { Current() = std::move(encoder); }

bool PictureEncoder::HasEncoder() { return static_cast<bool>(Current()); }

std::vector<std::uint8_t> PictureEncoder::EncodePng(std::string_view name, int width, int height) {
    const std::string what = "picture \"" + std::string(name) + "\": ";
    if (!Current()) throw PictureError(what + "no picture encoder on this platform");
    if (width < 1 || height < 1) throw PictureError(what + "size must be at least 1 x 1");
    std::vector<std::uint8_t> png = Current()(name, width, height);
    if (png.empty()) throw PictureError(what + "the encoder gave no bytes");
    return png;
}

}  // namespace engine
