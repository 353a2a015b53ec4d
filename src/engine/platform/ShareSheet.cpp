/*
 * Forwards share requests to one opener kept in static state, passing the callback along for the
 * opener to answer. Without an opener, Open logs a warning and calls the callback itself, if there
 * is one, before returning.
 */
#include "engine/platform/ShareSheet.h"

#include <utility>

#include "engine/platform/Log.h"

namespace engine {
namespace {
ShareSheet::Opener& Current() {
    static ShareSheet::Opener opener;
    return opener;
}
}  // namespace

void ShareSheet::SetOpener(Opener opener) { Current() = std::move(opener); }

bool ShareSheet::HasOpener() { return static_cast<bool>(Current()); }

void ShareSheet::Open(const ShareRequest& request, Callback done) {
    if (!Current()) {
        Log::Warning("ShareSheet: nothing to share with on this platform (\"" + request.subject + "\")");
        if (done) done(ShareResult::NotShared, "");
        return;
    }
    // A copy: the opener may replace itself while it runs.
    Opener opener = Current();
    opener(request, std::move(done));
}

}  // namespace engine
