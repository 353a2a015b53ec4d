#pragma once
// Finds the Persian text of C++ sources: the string literals that hold Arabic-script
// letters, outside comments (a comment may quote a word to explain the code around it).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// True when the UTF-8 text holds a letter of the Arabic script (U+0600..U+06FF,
// U+0750..U+077F, the presentation forms U+FB50..U+FDFF and U+FE70..U+FEFF).
bool HasArabicScript(const std::string& text);

struct PersianText {
    int line = 0;
    std::string text;    // the literal's source between its quotes, or the stray code itself
    bool stray = false;  // Arabic script outside any literal or comment
};

// The Persian literals of one source text, in order.
std::vector<PersianText> FindPersianText(const std::string& source);

struct PersianFile {
    std::string path;  // relative to the scanned root, with '/'
    std::vector<PersianText> texts;
};

// Every .h and .cpp file under root/<folder> for each folder, skipping root/<skip>,
// that holds Persian text.
std::vector<PersianFile> ScanForPersianText(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                            const std::string& skip);
