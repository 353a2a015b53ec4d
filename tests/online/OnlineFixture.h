#pragma once
// A loopback peer standing in for the game service, the content host and the time
// pages, the settings pointing the client at it, a fresh store, and the log lines
// the client wrote.
#include <fstream>
#include <nlohmann/json.hpp>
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

    // The client's addresses at `base`; `probes` replaces the five probe addresses
    // (written without a scheme); `extra` (a JSON object) is merged over the result.
    static void PointSettingsAt(const std::string& base, const std::string& extra = "",
                                std::vector<std::string> probes = {}) {
        const std::string host = base.substr(7);  // without "http://"
        if (probes.empty())
            probes = {host + "time-site/", host + "store-site/", host + "ad-site/",
                      host + "Services/ZerafinService.svc/TestConnection", host + "Time.aspx"};
        nlohmann::json j;
        j["gameService"] = {{"baseUrl", base + "Services/ZerafinService.svc/"}, {"timeoutSeconds", 16}};
        j["contentHost"] = {{"baseUrl", base + "content/"}};
        j["timeService"] = {{"baseUrl", base + "worldtime/"}, {"timePageUrl", base + "Time.aspx"}};
        j["probeUrls"] = probes;
        j["probeNames"] = {"TimeSite", "StoreSite", "AdSite", "GameService-TestConnection", "GameService-Time"};
        if (!extra.empty()) engine::Settings::MergeInto(j, nlohmann::json::parse(extra));
        engine::Settings::LoadFromString(j.dump());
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
