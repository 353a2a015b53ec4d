#pragma once
// Judges the dish: among the tiles on the dish in circular order, finds the longest
// run of at least three neighbouring tiles, read around the circle either way, that
// spells a contiguous piece of the answer. The dish draws its arc over that run and
// the level is won when the run is the whole answer.
//
// The search itself works on letters (code points), so it can be used and tested
// without scene objects; the tile form maps the run back to the tiles it came from.
// Texts are UTF-8; `indexOfStr` counts letters (code points) of the answer.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class MiniDishScript;

enum class correctDirectionOfPatterns : int {
    Unknow = 0,
    Right = 1,  // read in the list's order (counter-clockwise on the dish)
    Left = 2,   // read against it
};

// Part of the judge's vocabulary; no operation uses it.
enum class MatchState : int { HasSymbol = 1, HasMatch = 2, HasSymbolAndMatch = 3 };

template <class Tile>
class BasicTruePattern {
public:
    std::vector<Tile> pattern;  // the run, in reading order
    std::string patternStr;     // its letters in reading order
    int indexOfStr = 0;         // first occurrence of patternStr in the answer
    correctDirectionOfPatterns correctDirectionOfPattern = correctDirectionOfPatterns::Unknow;

    BasicTruePattern(std::vector<Tile> pattern_, std::string patternText, int indexOfStr_,
                     correctDirectionOfPatterns correctDirection)
        : pattern(std::move(pattern_)),
          patternStr(std::move(patternText)),
          indexOfStr(indexOfStr_),
          correctDirectionOfPattern(correctDirection) {}
};

using TruePattern = BasicTruePattern<MiniDishScript*>;

class PatternFinder {
public:
    // A run found on a circle of letters: positions in the list, in reading order.
    struct Run {
        std::vector<std::size_t> indexes;
        std::u32string text;
        int indexOfStr = 0;
        correctDirectionOfPatterns direction = correctDirectionOfPatterns::Unknow;
    };

    // Longest runs first; for each length the candidates in the order of their letter
    // in the answer (ties keep the list's order), forward reading before backward.
    static std::optional<Run> FindRun(std::u32string_view dishLetters, std::u32string_view answer);

    // Tiles in circular order with a function giving each tile's letter (a code point
    // or a UTF-8 text whose first letter counts).
    template <class Tile, class LetterOf>
    static std::optional<BasicTruePattern<Tile>> findAllTruePatternsInLessThan6MDs(const std::vector<Tile>& orderedList,
                                                                                   std::string_view _mainString,
                                                                                   LetterOf&& letterOf);

    // Tiles that carry their letter in `Char` (a member or an accessor).
    template <class Tile>
    static std::optional<BasicTruePattern<Tile*>> findAllTruePatternsInLessThan6MDs(
        const std::vector<Tile*>& orderedList, std::string_view _mainString);

    // UTF-8 <-> code points; malformed bytes become U+FFFD instead of being skipped,
    // so a damaged letter never matches a real one.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    static char32_t FirstLetter(std::string_view utf8);

private:
    static char32_t ToLetter(char32_t c) { return c; }
    static char32_t ToLetter(std::string_view utf8) { return FirstLetter(utf8); }
    static char32_t ToLetter(const std::string& utf8) { return FirstLetter(utf8); }
    static char32_t ToLetter(const char* utf8) { return FirstLetter(utf8 ? utf8 : ""); }
};

template <class Tile, class LetterOf>
std::optional<BasicTruePattern<Tile>> PatternFinder::findAllTruePatternsInLessThan6MDs(
    const std::vector<Tile>& orderedList, std::string_view _mainString, LetterOf&& letterOf) {
    std::u32string letters;
    letters.reserve(orderedList.size());
    for (const Tile& tile : orderedList) letters.push_back(ToLetter(letterOf(tile)));
    std::optional<Run> run = FindRun(letters, Decode(_mainString));
    if (!run) return std::nullopt;
    std::vector<Tile> tiles;
    tiles.reserve(run->indexes.size());
    for (std::size_t i : run->indexes) tiles.push_back(orderedList[i]);
    return BasicTruePattern<Tile>(std::move(tiles), Encode(run->text), run->indexOfStr, run->direction);
}

template <class Tile>
std::optional<BasicTruePattern<Tile*>> PatternFinder::findAllTruePatternsInLessThan6MDs(
    const std::vector<Tile*>& orderedList, std::string_view _mainString) {
    return findAllTruePatternsInLessThan6MDs(orderedList, _mainString, [](Tile* tile) {
        if constexpr (requires { tile->Char(); }) {
            return tile->Char();
        } else {
            return tile->Char;
        }
    });
}
