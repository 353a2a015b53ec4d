/*
 * Keeps makers by name: Add fills the table, and Make runs the named maker anew on each call,
 * caching nothing.
 */
#include "engine/sdl/SoundBank.h"

#include <stdexcept>

namespace engine::sdl {

void SoundBank::Add(std::string name, Maker make) {
    if (name.empty() || !make) throw std::logic_error("a sound needs a name and a maker");
    // emplace would silently keep the first maker for a taken name, so that is refused beforehand.
    if (makers_.contains(name)) throw std::logic_error("two sounds named \"" + name + "\"");
    makers_.emplace(std::move(name), std::move(make));
}

bool SoundBank::Has(std::string_view name) const { return makers_.find(name) != makers_.end(); }

std::optional<Sound> SoundBank::Make(std::string_view name) const {
    auto it = makers_.find(name);
    if (it == makers_.end()) return std::nullopt;
    return it->second();
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    // Map order, so sorted.
    for (const auto& [name, make] : makers_) names.push_back(name);
    return names;
}

}  // namespace engine::sdl
