#pragma once
// Where a won (or skipped) level leads, decided from the level profile and the
// catalogue alone, so the rule is checked without a scene.
//
// Only two causes mean "every level of the catalogue is played": the profile has no
// level after the current one, or the next level has no record in the catalogue.
// A next level whose group or argument text is not a number is a damaged profile:
// it is reported as an error and never taken for the end of the catalogue.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct LevelProfileLevel;

namespace LevelNavigation {

enum class Kind {
    SameSeason,    // the next level is in the current group
    NewSeason,     // the next level opens the next group
    CatalogueEnd,  // no next level, or it has no record
    Damaged,       // the next level's group or argument is not a number
};

struct Next {
    Kind kind = Kind::CatalogueEnd;
    std::string name;  // the next level's name (empty when there is none)
    std::string group;
    int season = 0;  // the next level's group and argument read as numbers
    int level = 0;
    bool sameGroup = false;  // a next level exists and shares the current group
    std::string error;       // for Damaged
};

// A decimal number and nothing else; nullopt otherwise.
std::optional<int> ParseNumber(std::string_view text);

// `next` is the profile's next level (nullptr after the last); `inCatalogue` says
// whether (season, level) has a record (it may raise when the catalogue itself
// cannot be read; that reaches the caller).
Next Resolve(const LevelProfileLevel* next, std::string_view currentGroup,
             const std::function<bool(int season, int level)>& inCatalogue);

}  // namespace LevelNavigation
