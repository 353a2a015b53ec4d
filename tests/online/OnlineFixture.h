#pragma once
// A loopback peer standing in for the game service, the content host and the time
// pages, the settings pointing the client at it, a fresh store, and the log lines
// the client wrote.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "net/TestPeer.h"
#include "online/RestClientHandler.h"
#include "shell/TestStore.h"

class OnlineFixture {
public:
    explicit OnlineFixture(const std::string& tag) : store(tag) {
        engine::Engine::Reset();
        logPath = store.dir / "test.log";
        engine::Log::SetFile(logPath);
        PointSettingsAt(peer.base());
    }
    ~OnlineFixture() {
        engine::WebRequestLoop::AbortAll();
        engine::Engine::Reset();
        engine::Log::SetFile("");
        engine::Settings::Clear();
        RestClientHandler::instance = nullptr;
    }

    static void PointSettingsAt(const std::string& base, const std::string& extra = "") {
        engine::Settings::LoadFromString(R"({"gameService": {"baseUrl": ")" + base +
                                         R"(Services/ZerafinService.svc/", "timeoutSeconds": 16},
            "contentHost": {"baseUrl": ")" + base + R"(content/"},
            "timeService": {"baseUrl": ")" + base + R"(worldtime/", "timePageUrl": ")" + base + R"(Time.aspx"},
            "probeUrls": [")" + base.substr(7) + R"(time-site/", ")" + base.substr(7) + R"(store-site/", ")" +
                                         base.substr(7) + R"(ad-site/", ")" + base.substr(7) +
                                         R"(Services/ZerafinService.svc/TestConnection", ")" + base.substr(7) +
                                         R"(Time.aspx"],
            "probeNames": ["TimeSite", "StoreSite", "AdSite", "GameService-TestConnection", "GameService-Time"])" +
                                         extra + "}");
    }

    RestClientHandler* MakeClient() {
        auto* go = engine::GameObject::Create("RestClientHandler");
        return go->AddComponent<RestClientHandler>();
    }

    template <class Op>
    auto Await(Op op) {
        EXPECT_TRUE(PumpUntil([&] { return op.isDone(); }));
        return op.get();
    }

    std::vector<std::string> LogLines() const {
        std::ifstream in(logPath);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    bool Logged(const std::string& text) const {
        for (auto& l : LogLines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string LogText() const {
        std::ostringstream out;
        for (auto& l : LogLines()) out << l << "\n";
        return out.str();
    }

    TestStore store;
    TestPeer peer;
    std::filesystem::path logPath;
};
