#pragma once
// What an ad network's client library offers the adapters: load an advertisement of a
// format, show a loaded one with its events, report a click. The phone links the
// networks' own libraries behind this; the desktop serves house advertisements from
// the game service (HouseAdNetwork), and tests script the events.
//
// Every answer and event arrives on the main thread, after the call that asked for it
// has returned.
#include <functional>
#include <string>

enum class AdFormat : int { rewarded = 0, native = 1 };

// One advertisement: a picture (a file on this device, "" when it has none), a title,
// a short text and, for a rewarded one, how many seconds it plays.
struct AdCreative {
    std::string id;
    std::string title;
    std::string text;
    std::string picture;
    int seconds = 0;
    int width = 0;  // of the picture, in pixels
    int height = 0;
};

struct AdLoadResult {
    enum class Kind { Available, NoFill, NoNetwork, Error };
    Kind kind = Kind::NoFill;
    AdCreative creative;
    std::string message;  // what went wrong, for Error
};

// The events of one showing, in the order a network sends them: opened, then reward
// (at most once, completed or not), then closed; or failed instead of all of them.
struct AdShowEvents {
    std::function<void()> opened;
    std::function<void(bool completed)> reward;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failed;
};

class AdNetworkClient {
public:
    virtual ~AdNetworkClient() = default;
    // The library's version text.
    virtual std::string Version() const = 0;
    virtual void Request(AdFormat format, std::function<void(AdLoadResult)> answer) = 0;
    virtual void Show(const AdCreative& creative, AdShowEvents events) = 0;
    // The player clicked a native advertisement: the library opens its target.
    virtual void ReportClick(const AdCreative& creative) = 0;
};
