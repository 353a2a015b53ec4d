#pragma once
// Named pictures as PNG bytes, for files the game hands to other programs (the
// picture that goes with a shared invitation). The front end that can draw installs
// the encoder; the game never needs to know how pictures are made.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PictureEncoder {
public:
    // Throws PictureError (naming the picture) when it cannot make it.
    using Encoder = std::function<std::vector<std::uint8_t>(std::string_view name, int width, int height)>;

    static void SetEncoder(Encoder encoder);
    static bool HasEncoder();
    // The picture `name` at width x height pixels, PNG-encoded. Throws PictureError
    // with no encoder, for a size below 1, or when the encoder fails.
    static std::vector<std::uint8_t> EncodePng(std::string_view name, int width, int height);
};

}  // namespace engine
