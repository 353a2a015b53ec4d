#pragma once
// Run-time files by name from the assets folder. Names are relative paths such as
// "LevelConfig/dfp"; since they come from data files, absolute paths and ".."
// components are refused.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    static void SetRoot(const std::filesystem::path& dir);
    static const std::filesystem::path& Root();

    // Throw ResourceError naming the resource (bad name, missing, unreadable).
    static std::vector<std::uint8_t> LoadBytes(std::string_view name);
    static std::string LoadText(std::string_view name);
    // Full path of an existing resource (for decoders that want a file).
    static std::filesystem::path PathOf(std::string_view name);

    // False for a missing resource and for a refused name.
    static bool Exists(std::string_view name);
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
