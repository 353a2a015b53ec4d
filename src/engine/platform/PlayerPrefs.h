#pragma once
// The plain settings store: int, float and string values by key, kept in memory and
// written to a SQLite database ("prefs.sqlite") in one transaction on Save() and on
// Close(). A damaged database is reported, never replaced.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (or creates) the store at path and loads it. Closes any store open
    // before (saving it). Throws PlayerPrefsError: "<file>: <what is wrong>".
    static void Open(const std::filesystem::path& path);
    // A store that lives in memory only: Save() keeps values, nothing touches disk.
    static void OpenInMemory();
    // Saves pending changes and closes. Safe to call when nothing is open.
    static void Close();
    static bool IsOpen();
    static std::filesystem::path Path();  // empty for the in-memory store

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    // Every key held (saved or pending), in byte order.
    static std::vector<std::string> Keys();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every change since the last save in one transaction. Throws
    // PlayerPrefsError if the disk write fails (the changes stay pending).
    static void Save();
    static bool HasUnsavedChanges();
};

}  // namespace engine
