/*
 * Lets the remote configuration reach the connectivity checker and the REST client. Each call
 * looks up the current instance, so this object holds no state, and a service that does not exist
 * is answered as offline or failed, or the subscription is skipped.
 */
#include "online/OnlineRemoteConfigSource.h"

#include <cstdio>
#include <exception>

#include "online/InternetChecker.h"
#include "online/RestClientHandler.h"

namespace {
// The owner's address makes the key, so Remove finds what Add stored for the same owner. The text
// needs at most 45 bytes with a 64-bit pointer printed as 0x and 16 digits.
std::string KeyOf(const void* owner) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "RemoteConfig.UpdateValues@%p", owner);
    return buf;
}
}  // namespace

OnlineRemoteConfigSource& OnlineRemoteConfigSource::Shared() {
    static OnlineRemoteConfigSource source;
    return source;
}

void OnlineRemoteConfigSource::Probe(std::function<void(bool)> report) {
    if (!InternetChecker::instance) {
        report(false);
        return;
    }
    InternetChecker::instance->IsInternetConnection(std::move(report), true);
}

void OnlineRemoteConfigSource::Fetch(int version, FetchDone done) {
    (void)version;  // the client asks for "RemoteConfigData(1).json", the one version there is
    if (!RestClientHandler::instance) {
        done(FetchResult::Failed, {});
        return;
    }
    RestClientHandler::instance->GetRemoteConfigDate().OnCompleted(
        [done](const RestOperation<std::optional<RemoteConfigFields>>::Outcome& o) {
            // The error is tested before the value: an error reports Malformed, while an empty
            // value without one reports Failed.
            if (o.error) {
                done(FetchResult::Malformed, {});
            } else if (!o.value) {
                done(FetchResult::Failed, {});
            } else {
                done(FetchResult::Fetched, *o.value);
            }
        });
}

void OnlineRemoteConfigSource::SubscribeConnected(const void* owner, std::function<void()> callback) {
    if (InternetChecker::instance) InternetChecker::instance->InternetConnectedCallback.Add(KeyOf(owner), callback);
}

void OnlineRemoteConfigSource::UnsubscribeConnected(const void* owner) {
    if (InternetChecker::instance) InternetChecker::instance->InternetConnectedCallback.Remove(KeyOf(owner));
}
