#pragma once
// A fresh, in-memory player store and data folder for one test: the ciphers get fixed
// test pass phrases, the persistent data folder is a new temporary folder.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/Cryptography.h"
#include "persistence/SecurePlayerPrefs.h"

class TestStore {
public:
    explicit TestStore(const std::string& tag) {
        engine::Log::SetQuiet(true);
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("zerafin_" + tag + "_" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::OpenInMemory();
        Cryptography::Configure(std::string(125, 't'), std::string(126, 'f'), "0123456789abcdef");
        SecurePlayerPrefs::Configure(std::string(63, 's'));
    }
    ~TestStore() {
        engine::PlayerPrefs::Close();
        SecurePlayerPrefs::ResetConfiguration();
        Cryptography::ResetConfiguration();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    std::filesystem::path dir;
};
