#pragma once
// Shared set-up for the persistence tests: cipher settings of the right lengths,
// an in-memory settings store and a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "persistence/Cryptography.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"

namespace testsupport {

// Printable, blank-free phrases of a given length (step 7 through the 94 printable
// characters after the blank).
inline std::string Phrase(std::size_t length, int start = 0) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s.push_back(static_cast<char>(33 + (start + i * 7) % 94));
    return s;
}

inline std::string TextPhrase() { return Phrase(125, 3); }
inline std::string FilePhrase() { return Phrase(126); }
inline std::string SecurePhrase() { return Phrase(63, 11); }
inline const char* kTextSaltHex = "a1b2c3d4e5f60718";

inline void ConfigureCiphers() {
    Cryptography::Configure(TextPhrase(), FilePhrase(), kTextSaltHex);
    SecurePlayerPrefs::Configure(SecurePhrase());
}

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("zerafin-persistence-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        const auto p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }

private:
    std::filesystem::path path_;
};

// Fresh in-memory store, test ciphers, a fixed machine id and a clean level-profile
// store for every test.
class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigureCiphers();
        engine::PlayerPrefs::OpenInMemory();
        machineId_ = scratch_.Write("machine-id", "0123456789abcdef0123456789abcdef\n");
        Enums::ResetDeviceIdentifier(machineId_);
        Enums::isNewSeassonUnlocking = false;
        LevelProfileStore::Unload();
        LevelProfileStore::SetConfiguration(std::nullopt);
        LevelProfileStore::SetLoadSceneHook(nullptr);
    }
    void TearDown() override {
        LevelProfileStore::Unload();
        LevelProfileStore::SetConfiguration(std::nullopt);
        engine::PlayerPrefs::Close();
        Enums::ResetDeviceIdentifier();
        Cryptography::SetKeyCacheEnabled(true);
    }

    // The raw stored (enciphered) value of a key name, "" when absent.
    static std::string RawStored(const std::string& keyName) {
        return engine::PlayerPrefs::GetString(SecurePlayerPrefs::EntryName(keyName), "");
    }
    static std::string StoredText(const std::string& keyName) {
        return *Cryptography::DecryptText(RawStored(keyName), SecurePhrase());
    }

    ScratchDir scratch_;
    std::filesystem::path machineId_;
};

}  // namespace testsupport
