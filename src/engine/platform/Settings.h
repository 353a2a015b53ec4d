#pragma once
// The game's settings file (addresses, ids, cipher phrases). The shipped default is
// loaded first; an override file is merged over it key by key (objects merge
// recursively, anything else replaces). Values under "cipher" are secrets and are
// never logged.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Replaces the settings with the file's contents. Throws SettingsError
    // ("<file>: <what>", with line and column for a parse error); on error the
    // settings held before are kept.
    static void Load(const std::filesystem::path& path);
    // Merges the file over the settings already loaded (key by key).
    static void Merge(const std::filesystem::path& path);
    // Default file, then the override merged over it (empty = none).
    static void LoadWithOverride(const std::filesystem::path& defaultPath, const std::filesystem::path& overridePath);
    static void LoadFromString(std::string_view text, std::string_view origin = "<string>");
    static void Clear();

    static const nlohmann::json& Get();
    // Dotted path ("gameService.baseUrl"); nullptr when absent.
    static const nlohmann::json* Find(std::string_view dottedPath);
    static bool Has(std::string_view dottedPath);
    // Typed look-ups: the default when the key is absent; SettingsError when the key
    // holds a value of another type.
    static std::string GetString(std::string_view dottedPath, std::string_view defaultValue = "");
    static int GetInt(std::string_view dottedPath, int defaultValue = 0);
    static double GetDouble(std::string_view dottedPath, double defaultValue = 0.0);
    static bool GetBool(std::string_view dottedPath, bool defaultValue = false);

    // The settings as text with every value under "cipher" masked, for logs.
    static std::string Describe();
    // Files loaded so far, in order.
    static const std::vector<std::filesystem::path>& Sources();

    // Recursive key-by-key merge used by Merge().
    static void MergeInto(nlohmann::json& base, const nlohmann::json& over);
};

}  // namespace engine
