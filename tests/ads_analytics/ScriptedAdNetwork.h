/*
 * Queues ad requests until the test answers them and records what is shown. Answer calls the
 * oldest waiting callback of a format directly, so its effects are visible when it returns. Show
 * only stores the event callbacks, and the test fires them through events.
 */
#pragma once
// An ad network whose answers and events the test gives by hand.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ads_analytics/AdNetworkClient.h"

class ScriptedAdNetwork : public AdNetworkClient {
public:
    struct Pending {
        AdFormat format;
        std::function<void(AdLoadResult)> answer;
    };

    std::string Version() const override { return "scripted"; }
    void Request(AdFormat format, std::function<void(AdLoadResult)> answer) override {
        pending.push_back({format, std::move(answer)});
        if (format == AdFormat::rewarded) ++requests;
    }
    void Show(const AdCreative& creative, AdShowEvents e) override {
        shown = creative;
        ++shows;
        events = std::move(e);
    }
    void ReportClick(const AdCreative&) override { ++clicks; }

    // Answers the oldest request of `format` (false when there is none).
    bool Answer(AdLoadResult::Kind kind, AdFormat format = AdFormat::rewarded) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->format != format) continue;
            auto answer = std::move(it->answer);
            // Removed from the queue before the callback runs, because the callback may call
            // Request again, and adding to the deque would invalidate the iterator.
            pending.erase(it);
            AdLoadResult r;
            r.kind = kind;
            r.message = kind == AdLoadResult::Kind::Error ? "scripted error" : "";
            if (kind == AdLoadResult::Kind::Available) {
                // Numbers the creatives c1, c2 and so on, so a test can tell which one was shown.
                ++made;
                r.creative = AdCreative{"c" + std::to_string(made), "t" + std::to_string(made), "x", "", 5};
            }
            answer(r);
            return true;
        }
        return false;
    }
    int Waiting(AdFormat format = AdFormat::rewarded) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& p : pending) n += p.format == format;
        return n;
    }

    std::deque<Pending> pending;
    AdShowEvents events;
    AdCreative shown;
    int requests = 0;  // rewarded ones
    int shows = 0;
    int clicks = 0;
    int made = 0;
};
