#pragma once
// Opens the game's page in the Cafe Bazaar app-store app: its details page (update)
// or its rating page. The intent is handed to the platform's activity starter; on
// the desktop there is no store app, so the starter refuses and the refusal is
// logged as "***: StoreIntent-> <message>" with nothing opened, exactly as a phone
// without the app behaves. Nothing escapes to the caller.
#include <functional>
#include <string>
#include <string_view>

class StoreIntent {
public:
    static constexpr const char* kGamePackage = "ir.quenlo.Zerafin";
    static constexpr const char* kStorePackage = "com.farsitel.bazaar";
    static constexpr const char* kActionView = "android.intent.action.VIEW";
    static constexpr const char* kActionEdit = "android.intent.action.EDIT";
    static constexpr const char* kLogPrefix = "***: StoreIntent-> ";

    struct Intent {
        std::string action;
        std::string data;     // "bazaar://details?id=" + package
        std::string package;  // the app that must handle it
    };
    // Starts an activity for the intent; throws std::exception when none can.
    using ActivityStarter = std::function<void(const Intent&)>;

    static void OpenAPP(std::string_view PackageName);
    static void Like(std::string_view PackageName);

    // The intent for a package id; std::invalid_argument when the id is not a
    // well-formed package name (it becomes part of the address).
    static Intent Build(std::string_view action, std::string_view PackageName);
    static bool IsPackageName(std::string_view name);

    // The platform's starter; the default is the desktop's, which has no store app.
    static void SetActivityStarter(ActivityStarter starter);
    static void ResetActivityStarter();

private:
    static void start(std::string_view action, std::string_view PackageName);
};
