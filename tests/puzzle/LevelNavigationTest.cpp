// Where a won level leads, from a small profile and a catalogue of known pairs.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "persistence/LevelProfile.h"
#include "puzzle/LevelNavigation.h"

namespace {

// Group and argument stay texts, as the profile holds them, which lets a case pass something that
// is not a number.
LevelProfileLevel Level(std::string name, std::string group, std::string argument) {
    LevelProfileLevel l;
    l.name = std::move(name);
    l.group = std::move(group);
    l.argument = std::move(argument);
    return l;
}

}  // namespace

TEST(LevelNavigation, ResolvesEveryKindOfNextLevel) {
    const std::set<std::pair<int, int>> catalogue{{1, 2}, {2, 3}};
    // The pair is season, then level: Level 3 with group "2" and argument "3" is looked up as (2,
    // 3) and found.
    const auto inCatalogue = [&](int s, int l) { return catalogue.count({s, l}) > 0; };
    struct Case {
        const char* what;
        std::optional<LevelProfileLevel> next;
        LevelNavigation::Kind kind;
        bool sameGroup;
    };
    // Each row is resolved from group "1". Level 9 asks for (1, 9), which the catalogue lacks, so
    // it is the end although the group is the same. A bad argument leaves sameGroup true, because
    // the groups still match.
    const Case cases[] = {
        {"same season", Level("Level 2", "1", "2"), LevelNavigation::Kind::SameSeason, true},
        {"next season", Level("Level 3", "2", "3"), LevelNavigation::Kind::NewSeason, false},
        {"no next level", std::nullopt, LevelNavigation::Kind::CatalogueEnd, false},
        {"next level has no record", Level("Level 4", "2", "4"), LevelNavigation::Kind::CatalogueEnd, false},
        {"record missing in the same season", Level("Level 9", "1", "9"), LevelNavigation::Kind::CatalogueEnd, true},
        {"group is not a number", Level("Level 2", "one", "2"), LevelNavigation::Kind::Damaged, false},
        {"argument is not a number", Level("Level 2", "1", "2b"), LevelNavigation::Kind::Damaged, true},
        {"empty argument", Level("Level 2", "1", ""), LevelNavigation::Kind::Damaged, true},
    };
    for (const Case& c : cases) {
        // A null pointer stands for "no level follows".
        const auto next = LevelNavigation::Resolve(c.next ? &*c.next : nullptr, "1", inCatalogue);
        EXPECT_EQ(next.kind, c.kind) << c.what;
        EXPECT_EQ(next.sameGroup, c.sameGroup) << c.what;
        if (c.kind == LevelNavigation::Kind::Damaged) {
            EXPECT_NE(next.error, "") << c.what;
        }
    }
}

TEST(LevelNavigation, NumbersAreWholeDecimalTexts) {
    EXPECT_EQ(LevelNavigation::ParseNumber("12"), 12);
    EXPECT_EQ(LevelNavigation::ParseNumber("-3"), -3);
    // The whole text must be the number, so a space on either side or a trailing ".0" refuses it.
    // The last one is too large for a 32-bit int and must give no value rather than a wrapped one.
    for (const char* bad : {"", " 1", "1 ", "1.0", "x", "99999999999"})
        EXPECT_EQ(LevelNavigation::ParseNumber(bad), std::nullopt) << bad;
}

TEST(LevelNavigation, ACatalogueThatCannotBeReadIsNotItsEnd) {
    const LevelProfileLevel next = Level("Level 2", "1", "2");
    // The level's own texts are valid, so Resolve gets as far as the lookup. The exception must
    // pass through: taken as "not found", it would read as the catalogue's end. The return type is
    // spelt out because a body that only throws would deduce void.
    EXPECT_THROW(LevelNavigation::Resolve(&next, "1", [](int, int) -> bool { throw std::runtime_error("damaged"); }),
                 std::runtime_error);
}
