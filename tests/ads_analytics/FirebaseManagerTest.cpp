/*
 * Drives FirebaseManager and checks its effects in the analytics.jsonl file of a temporary store.
 * Creating the component writes the start-up events, a scene load adds a screen view, and a
 * received push token waits until the Metrix switch has a value. The manager's flag, its user id
 * and the switch reader are static, so SetUp resets them and TearDown clears the flag and the
 * reader. The driver's steps move time on for the waiting token.
 */
#include "ads_analytics/FirebaseManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "shell/TestStore.h"

namespace {

class FirebaseStart : public ::testing::Test {
protected:
    void SetUp() override {
        FirebaseManager::FirebaseManagerInitialized = false;
        FirebaseManager::UserID.clear();
        // The reader captures the fixture, so a test that assigns metrixSwitch later is seen at
        // the next call. TearDown must replace it before the fixture is destroyed.
        GameAnalytics::SetMetrixSwitch([this] { return metrixSwitch; });
        engine::SceneManager::Register("FirstMenu", [](engine::Scene& s) { s.CreateGameObject("Menu"); });
    }
    void TearDown() override {
        FirebaseManager::FirebaseManagerInitialized = false;
        GameAnalytics::SetMetrixSwitch({});
        engine::SceneManager::Unregister("FirstMenu");
    }
    // "service event" of every line, with one parameter value when asked.
    std::vector<std::string> Events(const std::string& param = "") {
        std::vector<std::string> out;
        std::ifstream in(store.dir / "analytics.jsonl");
        std::string text;
        while (std::getline(in, text)) {
            auto j = nlohmann::json::parse(text);
            std::string e = j.at("service").get<std::string>() + " " + j.at("event").get<std::string>();
            // A line without the parameter keeps the plain "service event" form, so lines with and
            // without it can be compared in one list.
            if (!param.empty() && j.at("params").contains(param)) e += " " + j["params"][param].get<std::string>();
            out.push_back(e);
        }
        return out;
    }
    FirebaseManager* Create() { return engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>(); }

    std::optional<bool> metrixSwitch;  // unknown until the test publishes it
    TestStore store{"firebase"};
    engine::HeadlessDriver driver;
};

TEST_F(FirebaseStart, StartsTracksScenesAndHandsTheTokenOnOnceConfigIsKnown) {
    FirebaseManager* fm = Create();
    EXPECT_TRUE(FirebaseManager::FirebaseManagerInitialized);
    EXPECT_EQ(FirebaseManager::instance, fm);
    std::vector<std::string> events = Events("AppStoreName");
    // An ASSERT, because indexes 1 and 3 are read next.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[1], "Firebase set_user_property CafeBazaar");
    EXPECT_EQ(events[3], "Crashlytics SetUserId");

    engine::SceneManager::LoadScene("FirstMenu", engine::LoadSceneMode::Additive);
    EXPECT_EQ(Events("screen_name").back(), "Firebase screen_view FirstMenu");

    fm->OnTokenReceived("tok-123");
    EXPECT_EQ(FirebaseManager::UserID, "tok-123");
    driver.StepSeconds(0.2);
    EXPECT_NE(Events().back(), "Metrix SetPushToken");  // the switches are not known yet
    // The token was received 0.2 s earlier; one more 0.1 s step after the switch gets its value is
    // enough to send it.
    metrixSwitch = true;
    driver.StepSeconds(0.1);
    EXPECT_EQ(Events().back(), "Metrix SetPushToken");
}

TEST_F(FirebaseStart, TheLogNeverHoldsTheWholePushToken) {
    const auto logFile = store.dir / "token.log";
    const auto previous = engine::Log::File();
    engine::Log::SetFile(logFile);
    const std::string token = "dQw4w9WgXcQ:APA91bHPRgkF3JUikC4ENAHEeMrd41Zxv3hVZjC9KtT8OvPVGJ";
    Create()->OnTokenReceived(token);
    // Restored before the file is read, so later log lines do not go into this test's folder.
    engine::Log::SetFile(previous);
    std::ifstream in(logFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first four and last four characters stay visible, joined by three dots. The
    // five-character text below is masked completely, one asterisk for each character.
    EXPECT_NE(text.find("Received Registration Token: dQw4...PVGJ"), std::string::npos) << text;
    EXPECT_EQ(text.find(token), std::string::npos);
    EXPECT_EQ(FirebaseManager::MaskToken("short"), "*****");
}

TEST_F(FirebaseStart, UnwritableDataFolderKeepsItOff) {
    // A plain file where the data folder should be.
    const auto blocker = store.dir / "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::Application::SetPersistentDataPath(blocker);
    EXPECT_NE(FirebaseManager::CheckDependencies(), "available");
    Create();
    EXPECT_FALSE(FirebaseManager::FirebaseManagerInitialized);
    // The path is application-wide, so it goes back to the store's folder once the check is done.
    engine::Application::SetPersistentDataPath(store.dir);
}

}  // namespace
