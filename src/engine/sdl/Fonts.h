#pragma once
// The game's fonts, opened on demand per pixel size. The files are copied into the
// assets folder by the build (fonts/Noto*.ttf); a missing file is an error that names it.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arabic-script faces carry Persian letters and digits only; Latin covers the rest
// (Latin letters, brackets, symbols).
enum class FontRole { ArabicSans = 0, ArabicNaskh = 1, Latin = 2 };

class FontLibrary {
public:
    // Checks that every face exists under dir; throws FontError naming the first
    // missing file.
    explicit FontLibrary(std::filesystem::path dir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opened once per (role, bold, size) and kept; throws FontError if the file
    // cannot be opened.
    TTF_Font* Get(FontRole role, bool bold, int pixelSize);
    bool Covers(FontRole role, char32_t c);

    static const char* FileName(FontRole role, bool bold);
    static std::filesystem::path DefaultDir();  // <Resources root>/fonts
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> open_;
    std::map<std::pair<int, char32_t>, bool> coverage_;
};

}  // namespace engine::sdl
