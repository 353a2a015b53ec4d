#pragma once
// The real game service on loopback and any number of "devices" talking to it: each
// device is its own data folder and store with the game's online objects. A suite adds
// what its devices also need, and forgets the windows it built when a device is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "online/GameServiceClient.h"
#include "online/ICPManager.h"
#include "online/InternetChecker.h"
#include "online/OnlineFixture.h"
#include "online/RemoteConfig.h"
#include "online/ServiceProcess.h"
#include "persistence/Cryptography.h"
#include "persistence/LevelProfile.h"
#include "persistence/SecurePlayerPrefs.h"
#include "platform/TempDir.h"
#include "shell/MessageBox.h"

class ServiceDevices : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServiceProcess::Available()) GTEST_SKIP() << "zerafin-service was not built";
        engine::Log::SetQuiet(std::getenv("ZERAFIN_TEST_LOG") == nullptr);
        engine::Reachability::SetOverride(true);
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        Cryptography::Configure(std::string(125, 't'), std::string(126, 'f'), "0123456789abcdef");
        SecurePlayerPrefs::Configure(std::string(63, 's'));
        service = std::make_unique<ServiceProcess>(dir / "service");
        ASSERT_FALSE(service->base().empty());
        OnlineFixture::PointSettingsAt(service->base());
    }
    void TearDown() override {
        LeaveDevice();
        engine::Reachability::SetOverride(std::nullopt);
        engine::Settings::Clear();
        SecurePlayerPrefs::ResetConfiguration();
        Cryptography::ResetConfiguration();
    }

    // Opens the device `name` (leaving the current one): a device seen before keeps its
    // store, a new one starts with default progress. The online objects are built but
    // not started.
    void EnterDevice(const std::string& name) {
        LeaveDevice();
        engine::Engine::Reset();
        const auto data = dir / name;
        std::filesystem::create_directories(data);
        engine::Application::SetPersistentDataPath(data);
        engine::PlayerPrefs::Open(data / "prefs.sqlite");
        Enums::ResetDeviceIdentifier();
        GameServiceClient::ResetRun();
        RemoteConfig::ForceToUseOldData();
        const std::string progressKey = Enums::DeviceUniqueIdentifier() + "__obinpq";
        if (SecurePlayerPrefs::GetString(progressKey, "").empty())
            SecurePlayerPrefs::SetString(progressKey, LevelProfile::MakeDefault({5, 5}).ToJson());
        auto* go = engine::GameObject::Create("Online");
        go->AddComponent<RestClientHandler>();
        go->AddComponent<InternetChecker>();
        go->AddComponent<GameServiceClient>();
    }
    void StartAndWaitForAccount() {
        GameServiceClient::instance->StartUpServerChecking();
        ASSERT_TRUE(PumpUntil([] { return GameServiceClient::IsConnectedServer(); }, 20));
    }
    void LeaveDevice() {
        if (!engine::PlayerPrefs::IsOpen()) return;
        engine::WebRequestLoop::AbortAll();
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        RestClientHandler::instance = nullptr;
        InternetChecker::instance = nullptr;
        GameServiceClient::instance = nullptr;
        ICPManager::instance = nullptr;
        MessageBox::instance = nullptr;
        RemoteConfig::loadedData.reset();
        ForgetWindows();
    }
    // The suite's own window singletons, gone with the device's objects.
    virtual void ForgetWindows() {}

    TempDir dir;
    std::unique_ptr<ServiceProcess> service;
};
