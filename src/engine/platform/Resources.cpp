/*
 * Turns resource names into paths under one process-wide root folder and reads the files there
 * whole. Loads and path look-ups go through Resolve, which checks the name, and then ExistingFile,
 * which checks the disk, so a bad name is refused before the file system is touched. SetRoot has
 * to run first, because an empty root makes every look-up throw.
 */
#include "engine/platform/Resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root;
    return root;
}

std::string Quote(std::string_view name) { return "resource \"" + std::string(name) + "\""; }

// Checks the name and gives the file it stands for; throws ResourceError.
std::filesystem::path Resolve(std::string_view name) {
    if (!Resources::IsSafeName(name))
        throw ResourceError(Quote(name) + ": refused (names are relative paths inside the assets folder)");
    const auto& root = RootPath();
    if (root.empty()) throw ResourceError(Quote(name) + ": no assets folder is set");
    return root / std::filesystem::path(std::string(name));
}

// A status error of another kind, such as an unreadable parent folder, is also reported as not
// found. Links are followed, so a link to a regular file passes.
std::filesystem::path ExistingFile(std::string_view name) {
    std::filesystem::path p = Resolve(name);
    std::error_code ec;
    const auto st = std::filesystem::status(p, ec);
    if (st.type() == std::filesystem::file_type::not_found || ec)
        throw ResourceError(Quote(name) + ": not found in " + RootPath().string());
    if (st.type() != std::filesystem::file_type::regular) throw ResourceError(Quote(name) + ": not a file");
    return p;
}

template <class Container>
Container ReadAll(std::string_view name) {
    const std::filesystem::path p = ExistingFile(name);
    // Binary mode keeps the byte count equal to the size measured below on platforms that
    // translate line ends.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ResourceError(Quote(name) + ": cannot read " + p.string() + ": " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    Container out;
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(out.data()), size);
        // Catches a file that shrank after it was measured, so a partly filled buffer is never
        // returned.
        if (in.gcount() != size) throw ResourceError(Quote(name) + ": cannot read " + p.string() + ": short read");
    }
    return out;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& dir) { RootPath() = dir; }

const std::filesystem::path& Resources::Root() { return RootPath(); }

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // System calls stop at a NUL, so the file opened would differ from the name checked.
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        // Whole components are compared: "a/../b" is refused at its second part, while "a..b"
        // passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::vector<std::uint8_t> Resources::LoadBytes(std::string_view name) {
    return ReadAll<std::vector<std::uint8_t>>(name);
}

std::string Resources::LoadText(std::string_view name) { return ReadAll<std::string>(name); }

std::filesystem::path Resources::PathOf(std::string_view name) { return ExistingFile(name); }

bool Resources::Exists(std::string_view name) {
    // Resolve throws in both of these cases, so they are answered here first.
    if (!IsSafeName(name) || RootPath().empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(name), ec);
}

}  // namespace engine
