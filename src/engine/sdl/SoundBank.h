#pragma once
// The sounds a game gives the mixer, by name: each is a maker that synthesises (or
// decodes) mono float samples at kSampleRate on demand, so registering costs nothing
// and a run with no audio device never builds a sample.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

inline constexpr int kSampleRate = 44100;

struct Sound {
    std::vector<float> samples;
    bool loop = false;
};

class SoundBank {
public:
    using Maker = std::function<Sound()>;

    // Throws std::logic_error when the name is already taken.
    void Add(std::string name, Maker make);
    bool Has(std::string_view name) const;
    // Builds the named sound; nullopt when the bank has no such name. Safe to call
    // from several threads once registration is over (makers must not share state).
    std::optional<Sound> Make(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Maker, std::less<>> makers_;
};

}  // namespace engine::sdl
