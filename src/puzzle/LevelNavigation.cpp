/*
 * Judges the next level in a fixed order: a missing level first, then unreadable numbers, then the
 * catalogue lookup, and the group comparison last.
 */
#include "puzzle/LevelNavigation.h"

#include <charconv>

#include "persistence/LevelProfile.h"

namespace LevelNavigation {

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit without failing, so the end check is what rejects
    // "12a"; a leading space or plus sign and an overflowing number fail through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Next Resolve(const LevelProfileLevel* next, std::string_view currentGroup,
             const std::function<bool(int, int)>& inCatalogue) {
    Next n;
    // The defaults already mean CatalogueEnd, with no name or group.
    if (!next) return n;
    n.name = next->name;
    n.group = next->group;
    n.sameGroup = next->group == currentGroup;
    const auto season = ParseNumber(next->group);
    const auto level = ParseNumber(next->argument);
    if (!season || !level) {
        n.kind = Kind::Damaged;
        n.error = "level \"" + next->name + "\" has group \"" + next->group + "\" and argument \"" + next->argument +
                  "\", which are not both numbers";
        return n;
    }
    n.season = *season;
    n.level = *level;
    if (!inCatalogue(n.season, n.level)) {
        n.kind = Kind::CatalogueEnd;
        return n;
    }
    n.kind = n.sameGroup ? Kind::SameSeason : Kind::NewSeason;
    return n;
}

}  // namespace LevelNavigation
