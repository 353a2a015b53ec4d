// The dish judges its word after every arrival; these are the costs on a full dish of
// 11 tiles (the longest answer), as the dish calls it: tiles with UTF-8 letters.
#include "puzzle/PatternFinder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Tile {
    std::string Char;
};

struct Dish {
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> tiles;
    explicit Dish(const std::u32string& letters) {
        for (char32_t c : letters) {
            owned.push_back(std::make_unique<Tile>(Tile{PatternFinder::Encode(std::u32string(1, c))}));
            tiles.push_back(owned.back().get());
        }
    }
};

// An 11-letter answer of distinct Persian letters.
const std::u32string kAnswer = U"ابپتثجچحخدذ";

void RunOn(benchmark::State& state, const std::u32string& dishLetters) {
    Dish dish(dishLetters);
    const std::string answer = PatternFinder::Encode(kAnswer);
    for (auto _ : state) {
        auto found = PatternFinder::findAllTruePatternsInLessThan6MDs(dish.tiles, answer);
        benchmark::DoNotOptimize(found);
    }
}

// The winning order, rotated so the reading wraps around the list's end.
void BM_PatternFinder_11Tiles_Win(benchmark::State& state) { RunOn(state, kAnswer.substr(4) + kAnswer.substr(0, 4)); }
BENCHMARK(BM_PatternFinder_11Tiles_Win);

// Read backward: each forward reading fails first.
void BM_PatternFinder_11Tiles_Reversed(benchmark::State& state) {
    RunOn(state, std::u32string(kAnswer.rbegin(), kAnswer.rend()));
}
BENCHMARK(BM_PatternFinder_11Tiles_Reversed);

// The worst case: no three neighbours spell a piece, so every length from 11 down
// to 3 is tried with every candidate in both directions.
void BM_PatternFinder_11Tiles_NoRun(benchmark::State& state) {
    std::u32string shuffled;
    for (int i : {0, 2, 4, 6, 8, 10, 1, 3, 5, 7, 9}) shuffled.push_back(kAnswer[i]);
    RunOn(state, shuffled);
}
BENCHMARK(BM_PatternFinder_11Tiles_NoRun);

}  // namespace
