#include "puzzle/PatternFinder.h"

#include <algorithm>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Position of the first occurrence of `letter` in the answer; npos when absent.
std::size_t FirstIndexOf(std::u32string_view answer, char32_t letter) {
    return answer.find(letter);
}

}  // namespace

std::optional<PatternFinder::Run> PatternFinder::FindRun(std::u32string_view dishLetters,
                                                         std::u32string_view answer) {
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

std::u32string PatternFinder::Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        std::size_t extra;
        char32_t cp;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (i + extra >= utf8.size()) {  // truncated at the end
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not letters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string PatternFinder::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

char32_t PatternFinder::FirstLetter(std::string_view utf8) {
    if (utf8.empty()) return kReplacement;
    // A letter is at most four bytes; decoding just those keeps this cheap.
    const std::u32string first = Decode(utf8.substr(0, std::min<std::size_t>(utf8.size(), 4)));
    return first.empty() ? kReplacement : first.front();
}
