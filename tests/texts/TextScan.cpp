/*
 * Finds Arabic-script text in C++ sources and reports where it stands. ScanForPersianText reads
 * the .h and .cpp files of the given folders and passes their contents to FindPersianText, a small
 * scanner that skips comments and separates literals from code. HasArabicScript judges each piece.
 * A hit is marked false when it comes from a literal and true when it comes from the code around
 * literals.
 */
#include "texts/TextScan.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Decodes two- and three-byte UTF-8 sequences at each offset. Stepping one byte at a time works
// because a continuation byte never looks like a lead byte. The bytes D9 BE give (0x19 << 6) |
// 0x3E = 0x67E, which lies in the first range. Texts shorter than two bytes return false.
bool HasArabicScript(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        unsigned cp = 0;
        if ((b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80) {
            cp = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
        } else if ((b0 & 0xF0) == 0xE0 && i + 2 < text.size()) {
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        } else {
            continue;
        }
        if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
            (cp >= 0xFE70 && cp <= 0xFEFF))
            return true;
    }
    return false;
}

namespace {

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// R"delim( starts a raw literal when the R is a prefix (R, u8R, LR, uR, UR), not the
// end of a longer name such as FOOR".
bool IsRawPrefix(const std::string& s, std::size_t quote) {
    if (quote == 0 || s[quote - 1] != 'R') return false;
    // Goes back to the start of the whole name, so FOOR" yields the prefix FOOR and is refused,
    // while u8R" yields u8R.
    std::size_t start = quote - 1;
    while (start > 0 && IsIdentifierChar(s[start - 1])) --start;
    const std::string prefix = s.substr(start, quote - start);
    return prefix == "R" || prefix == "u8R" || prefix == "LR" || prefix == "uR" || prefix == "UR";
}

// A quote inside a number is a digit separator (1'000, 0xFF'FF), not a character literal.
bool IsDigitSeparator(const std::string& s, std::size_t quote) {
    // Goes back over the run of name characters and quotes and looks at its first character. In
    // 1'000 that is the digit 1; in u'x' it is a letter, so the quote opens a literal.
    std::size_t start = quote;
    while (start > 0 && (IsIdentifierChar(s[start - 1]) || s[start - 1] == '\'')) --start;
    return start < quote && s[start] >= '0' && s[start] <= '9';
}

}  // namespace

// The order of the branches matters: comments are tested before quotes so that a quote in a
// comment opens nothing, and raw literals before plain ones because they end differently.
std::vector<PersianText> FindPersianText(const std::string& s) {
    std::vector<PersianText> found;
    int line = 1;
    std::string stray;  // code between literals and comments on the current line
    int strayLine = 1;
    auto flushStray = [&] {
        if (HasArabicScript(stray)) found.push_back({strayLine, stray, true});
        stray.clear();
    };
    // Counts the line breaks in a span that is skipped in one go, so later hits keep the right
    // line number. A literal is recorded before this runs and so carries the line it starts on.
    auto advance = [&](std::size_t from, std::size_t to) {
        line += static_cast<int>(std::count(s.begin() + from, s.begin() + to, '\n'));
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            flushStray();
            ++line;
            strayLine = line;
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            const std::size_t end = s.find('\n', i);
            // Stops on the line break itself, so the next pass flushes the code that stood before
            // the comment.
            i = end == std::string::npos ? s.size() : end;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t close = s.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? s.size() : close + 2;
            advance(i, end);
            strayLine = line;
            i = end;
        } else if (c == '"' && IsRawPrefix(s, i)) {
            const std::size_t open = s.find('(', i);
            // The literal ends only at its own delimiter. For R"x(a)x" the closing text is )x", so
            // quotes and brackets inside the body do not end it.
            const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
            const std::size_t end = s.find(close, open);
            const std::size_t stop = end == std::string::npos ? s.size() : end;
            const std::string body = s.substr(open + 1, stop - open - 1);
            if (HasArabicScript(body)) found.push_back({line, body, false});
            const std::size_t next = end == std::string::npos ? s.size() : end + close.size();
            advance(i, next);
            i = next;
        } else if (c == '"' || (c == '\'' && !IsDigitSeparator(s, i))) {
            // A backslash skips two characters, so an escaped quote does not end the literal. That
            // jump can pass the end of the text, hence the std::min below.
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            const std::string body = s.substr(i + 1, std::min(j, s.size()) - i - 1);
            // Character literals are stepped over but not reported.
            if (c == '"' && HasArabicScript(body)) found.push_back({line, body, false});
            const std::size_t next = j < s.size() && s[j] == c ? j + 1 : std::min(j, s.size());
            advance(i, next);
            i = next;
        } else {
            stray += c;
            ++i;
        }
    }
    // The last line may have no line break to trigger the flush.
    flushStray();
    return found;
}

std::vector<PersianFile> ScanForPersianText(const fs::path& root, const std::vector<std::string>& folders,
                                            const std::string& skip) {
    std::vector<PersianFile> files;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            // The added slash limits the match to that folder: skipping "a/b" leaves "a/bc" in.
            if (!skip.empty() && rel.rfind(skip + "/", 0) == 0) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            std::vector<PersianText> texts = FindPersianText(all.str());
            if (!texts.empty()) files.push_back({rel, std::move(texts)});
        }
    }
    // Directory iteration has no fixed order; sorting by path makes the result repeatable.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}
