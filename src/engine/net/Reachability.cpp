/*
 * Answers from the override when one is set, otherwise looks through the system's interface list
 * for one that is up, running, not loopback and has an address.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

namespace {
std::optional<bool> g_override;
}

bool Reachability::Any() {
    if (g_override) return *g_override;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool any = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && a->ifa_addr) {
            any = true;
            break;
        }
    }
    freeifaddrs(list);
    return any;
}

// Passing nullopt returns to the real interface check.
void Reachability::SetOverride(std::optional<bool> value) { g_override = value; }

}  // namespace engine
