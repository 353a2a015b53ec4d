/*
 * Builds an intent for a store page and hands it to a replaceable activity starter. OpenAPP and
 * Like differ only in the action they pass to start, which validates, launches and logs any
 * failure.
 */
#include "economy/StoreIntent.h"

#include <cctype>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/platform/Log.h"

namespace {

void DesktopStarter(const StoreIntent::Intent& intent) {
    throw std::runtime_error("no activity found to handle " + intent.data + " (package " + intent.package +
                             " is not installed on this platform)");
}

StoreIntent::ActivityStarter& Starter() {
    // Created on first use, so other static initialisers may call this at any time.
    static StoreIntent::ActivityStarter starter = DesktopStarter;
    return starter;
}

}  // namespace

bool StoreIntent::IsPackageName(std::string_view name) {
    // Segments of letters, digits and '_', each starting with a letter, at least two.
    int segments = 0;
    std::size_t i = 0;
    // Running up to and including size() gives an empty last segment for "" and "a.b.", and both
    // are refused. "game" has one segment and fails; "a.b_1" has two and passes.
    while (i <= name.size()) {
        const std::size_t end = name.find('.', i);
        const std::string_view part = name.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        ++segments;
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    return segments >= 2;
}

StoreIntent::Intent StoreIntent::Build(std::string_view action, std::string_view PackageName) {
    if (!IsPackageName(PackageName))
        throw std::invalid_argument("not a package name: \"" + std::string(PackageName) + "\"");
    return Intent{std::string(action), "bazaar" + std::string("://details?id=") + std::string(PackageName),
                  kStorePackage};
}

void StoreIntent::start(std::string_view action, std::string_view PackageName) {
    try {
        // Build stays inside the try, so a malformed id is logged just like a refusing starter.
        const Intent intent = Build(action, PackageName);
        Starter()(intent);
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string(kLogPrefix) + ex.what());
    }
}

void StoreIntent::OpenAPP(std::string_view PackageName) { start(kActionView, PackageName); }

void StoreIntent::Like(std::string_view PackageName) { start(kActionEdit, PackageName); }

void StoreIntent::SetActivityStarter(ActivityStarter starter) {
    // An empty function restores the desktop starter, since calling an empty one would throw
    // std::bad_function_call.
    Starter() = starter ? std::move(starter) : ActivityStarter(DesktopStarter);
}

void StoreIntent::ResetActivityStarter() { Starter() = DesktopStarter; }
