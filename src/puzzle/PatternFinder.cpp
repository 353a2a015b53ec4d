#include "puzzle/PatternFinder.h"

#include "engine/platform/Utf8.h"

#include <algorithm>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Position of the first occurrence of `letter` in the answer; npos when absent.
std::size_t FirstIndexOf(std::u32string_view answer, char32_t letter) { return answer.find(letter); }

}  // namespace

std::optional<PatternFinder::Run> PatternFinder::FindRun(std::u32string_view dishLetters, std::u32string_view answer) {
    const std::size_t n = dishLetters.size();
    if (n <= 2) return std::nullopt;

    std::vector<std::size_t> candidates;
    candidates.reserve(n);
    std::vector<std::size_t> run;
    run.reserve(n);
    std::u32string text;
    text.reserve(n);

    // Reads L tiles from `start`, stepping forward or backward around the circle, and
    // stops early should the reading come back to its first tile.
    auto read = [&](std::size_t start, std::size_t length, bool forward) {
        run.clear();
        text.clear();
        std::size_t at = start;
        while (true) {
            run.push_back(at);
            text.push_back(dishLetters[at]);
            if (run.size() == length) break;
            at = forward ? (at + 1) % n : (at + n - 1) % n;
            if (at == start) break;
        }
    };

    for (std::size_t length = n; length >= 3; --length) {
        if (answer.size() + 1 <= length) continue;  // no piece of this length fits
        const std::u32string_view startLetters = answer.substr(0, answer.size() - length + 1);

        candidates.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (startLetters.find(dishLetters[i]) != std::u32string_view::npos) candidates.push_back(i);
        }
        std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
            return FirstIndexOf(answer, dishLetters[a]) < FirstIndexOf(answer, dishLetters[b]);
        });

        for (std::size_t c : candidates) {
            for (bool forward : {true, false}) {
                read(c, length, forward);
                const std::size_t at = answer.find(text);
                if (at != std::u32string_view::npos) {
                    return Run{run, text, static_cast<int>(at),
                               forward ? correctDirectionOfPatterns::Right : correctDirectionOfPatterns::Left};
                }
            }
        }
    }
    return std::nullopt;
}

std::u32string PatternFinder::Decode(std::string_view utf8) { return engine::utf8::Decode(utf8); }

// Letters come from Decode, which never yields a surrogate or a value past U+10FFFF.
std::string PatternFinder::Encode(std::u32string_view text) { return engine::utf8::Encode(text); }

char32_t PatternFinder::FirstLetter(std::string_view utf8) {
    if (utf8.empty()) return kReplacement;
    // A letter is at most four bytes; decoding just those keeps this cheap.
    const std::u32string first = Decode(utf8.substr(0, std::min<std::size_t>(utf8.size(), 4)));
    return first.empty() ? kReplacement : first.front();
}
