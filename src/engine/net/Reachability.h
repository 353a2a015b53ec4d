#pragma once
// Whether the device has any network besides loopback (the phone's "reachable via
// carrier or Wi-Fi"). Tests set the answer.
#include <optional>

namespace engine {

class Reachability {
public:
    // True when an interface other than loopback is up and running.
    static bool Any();
    static void SetOverride(std::optional<bool> value);
};

}  // namespace engine
