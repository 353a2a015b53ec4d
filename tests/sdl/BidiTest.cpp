// Line ordering checked against the fribidi command-line tool, the reference the
// shaper's runs must agree with.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Utf8.h"
#include "engine/sdl/Bidi.h"

using namespace engine::sdl;

namespace {

// vtol[i] is the logical index of the character shown at position i from the left. levels is in
// logical order; an even level reads left to right, an odd one right to left.
struct Reference {
    std::vector<std::size_t> vtol;
    std::vector<int> levels;
};

// Stops at the first thing that is not a number, so an empty line gives an empty list.
std::vector<long> Numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<long> v;
    long x;
    while (in >> x) v.push_back(x);
    return v;
}

// Returns empty lists when the tool cannot be run; the caller checks the size before comparing.
Reference RunFribidi(const std::string& utf8, bool rtl) {
    // The process id keeps test processes running side by side from overwriting each other's
    // input.
    const auto file = std::filesystem::temp_directory_path() / ("zerafin_bidi_" + std::to_string(::getpid()) + ".txt");
    { std::ofstream(file) << utf8 << "\n"; }
    // The temporary stream above is already closed, so the text is on disk before the tool starts.
    // With the visual text turned off, only the two lists are printed, the order first and the
    // levels second, as they are read below.
    const std::string cmd = std::string("fribidi --nopad --novisual --vtol --levels ") + (rtl ? "--rtl " : "--ltr ") +
                            "'" + file.string() + "'";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::string out;
    if (pipe) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
        ::pclose(pipe);
    }
    std::filesystem::remove(file);
    std::istringstream lines(out);
    std::string vtolLine, levelLine;
    std::getline(lines, vtolLine);
    std::getline(lines, levelLine);
    Reference r;
    for (long x : Numbers(vtolLine)) r.vtol.push_back(static_cast<std::size_t>(x));
    for (long x : Numbers(levelLine)) r.levels.push_back(static_cast<int>(x));
    return r;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Case {
    const char* name;
    const char* text;
    bool rtl;
};

// Most rows put digits, brackets, punctuation or Latin words into right-to-left text, where
// neutral characters take their level from their surroundings. Only ltr_base_persian has a
// left-to-right base.
const Case kCases[] = {
    {"persian", "سلام دنیا", true},
    {"latin_digits", "سطح 10 از 250", true},
    {"persian_digits", "سطح ۱۲ از ۳۰۰ سکه", true},
    {"punctuation_end", "آیا مطمئن هستید؟", true},
    {"exclamation", "آفرین! برنده شدی.", true},
    {"zwnj", "می‌خواهم کتاب‌ها را ببینم", true},
    {"brackets", "سکه (رایگان) بگیر", true},
    {"brackets_latin", "بازی (Zerafin) را (3) بار", true},
    {"latin_words", "نسخه Zerafin 1.2.3 آماده است", true},
    {"latin_start", "Level 10 مرحله", true},
    {"latin_only", "Level 10", true},
    {"ltr_base_persian", "Score: امتیاز ۵۰", false},
    {"percent_minus", "تخفیف -20% امروز", true},
    {"email", "ایمیل: a.b@example.com ثبت شد", true},
    {"time", "زمان 12:30 باقی مانده", true},
    {"nested_brackets", "[متن (داخل) بیرون] end", true},
    {"trailing_spaces", "کلمه   ", true},
};

class BidiAgainstFribidi : public ::testing::TestWithParam<Case> {};

TEST_P(BidiAgainstFribidi, LevelsAndVisualOrderMatch) {
    const Case& c = GetParam();
    const std::u32string text = engine::utf8::Decode(c.text);
    const Reference ref = RunFribidi(c.text, c.rtl);
    // Decode gives one element per code point, the unit fribidi counts in, so the sizes must
    // agree. A missing tool gives size 0 and stops the test here with a clear message.
    ASSERT_EQ(ref.levels.size(), text.size()) << "fribidi (libfribidi-bin) gave no usable output";

    const BidiParagraph p = ResolveParagraph(text, c.rtl ? 1 : -1);
    const LineOrder line = ReorderLine(p, 0, text.size());
    std::vector<int> levels(line.levels.begin(), line.levels.end());
    EXPECT_EQ(levels, ref.levels);
    EXPECT_EQ(line.visualToLogical, ref.vtol);

    // The runs handed to the shaper, read left to right, give the same order.
    std::vector<std::size_t> fromRuns;
    // Runs come in visual order, but each holds a logical range with an exclusive end, so a
    // right-to-left run is walked backwards: 2 to 5 gives 4, 3, 2. The counter stays one above the
    // index because an unsigned value cannot drop below a start of 0.
    for (const VisualRun& run : line.runs) {
        if (run.rightToLeft())
            for (std::size_t i = run.end; i > run.start; --i) fromRuns.push_back(i - 1);
        else
            for (std::size_t i = run.start; i < run.end; ++i) fromRuns.push_back(i);
    }
    EXPECT_EQ(fromRuns, ref.vtol);
}

INSTANTIATE_TEST_SUITE_P(Table, BidiAgainstFribidi, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bidi, WrappedLinesAreReorderedOnTheirOwn) {
    // Two lines of one RTL paragraph, a Latin word in the first.
    const std::u32string text = engine::utf8::Decode("یک two سه چهار");
    // Levels are resolved once for the whole paragraph, and each line is then reordered from that
    // result.
    const BidiParagraph p = ResolveParagraph(text, 1);
    const LineOrder first = ReorderLine(p, 0, 6);  // "یک two"
    // The space at index 6, where the line breaks, belongs to neither line. Indices stay relative
    // to the paragraph, so this line holds 7 and up and not 0 and up.
    const LineOrder second = ReorderLine(p, 7, text.size());
    // First line: "two" (logical 3..5) sits left of "یک" (0..1).
    ASSERT_FALSE(first.visualToLogical.empty());
    EXPECT_EQ(first.visualToLogical.front(), 3u);
    EXPECT_EQ(first.visualToLogical.back(), 0u);
    for (std::size_t v : second.visualToLogical) EXPECT_GE(v, 7u);
    // The second line is all right to left, so its first letter stands at the far right, which is
    // the last entry.
    EXPECT_EQ(second.visualToLogical.back(), 7u);
}

TEST(Bidi, SplitPointsCutRunsInsideOneLevel) {
    const std::u32string text = engine::utf8::Decode("abcdef");
    const BidiParagraph p = ResolveParagraph(text, -1);
    // The callback names the indices where a new run must begin even though the level does not
    // change: a cut at 3 turns 0 to 6 into 0 to 3 and 3 to 6.
    const LineOrder line = ReorderLine(p, 0, text.size(), [](std::size_t i) { return i == 3; });
    ASSERT_EQ(line.runs.size(), 2u);
    EXPECT_EQ(line.runs[0].start, 0u);
    EXPECT_EQ(line.runs[0].end, 3u);
    EXPECT_EQ(line.runs[1].start, 3u);

    const std::u32string fa = engine::utf8::Decode("ابپتث");
    const BidiParagraph q = ResolveParagraph(fa, 1);
    const LineOrder rtl = ReorderLine(q, 0, fa.size(), [](std::size_t i) { return i == 2; });
    ASSERT_EQ(rtl.runs.size(), 2u);
    // Left to right: the later logical part comes first.
    EXPECT_EQ(rtl.runs[0].start, 2u);
    // With a cut at 2 the five letters give 2 to 5 on the left and 0 to 2 on the right: the cut
    // must not disturb the visual order.
    EXPECT_EQ(rtl.runs[1].end, 2u);
}

TEST(Utf, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(engine::utf8::Decode("a\xFF"
                                   "b"),
              U"a\uFFFDb");
    EXPECT_EQ(engine::utf8::Decode("\xD8"), U"\uFFFD");            // truncated
    // Each byte of the overlong form is replaced separately, so two bytes give two characters.
    EXPECT_EQ(engine::utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    // The round trip covers sequences of two bytes (the Persian letters), three (the euro sign)
    // and four (the clef).
    EXPECT_EQ(engine::utf8::Encode(engine::utf8::Decode("سلام €𝄞")), "سلام €𝄞");
}

}  // namespace
