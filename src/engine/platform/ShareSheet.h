#pragma once
// The device's share sheet: hands a file, a subject and a text to whatever the
// platform shares with (a phone's chooser, the desktop's clipboard) and reports what
// became of it. The front end installs the opener; without one nothing is shared.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class ShareResult {
    Shared,     // the platform says it went out
    NotShared,  // the player cancelled, or there was nothing to share with
    Unknown,    // the platform cannot tell
};

struct ShareRequest {
    std::filesystem::path file;  // a picture to attach (empty: none)
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    // `shareTarget` names where it went when the platform knows ("clipboard" on the
    // desktop); empty otherwise.
    using Callback = std::function<void(ShareResult result, const std::string& shareTarget)>;
    using Opener = std::function<void(const ShareRequest& request, Callback done)>;

    // Replaces the opener (empty: none).
    static void SetOpener(Opener opener);
    static bool HasOpener();
    // Opens the sheet; `done` runs once, possibly before Open returns. With no opener
    // it logs and answers NotShared at once.
    static void Open(const ShareRequest& request, Callback done);
};

}  // namespace engine
