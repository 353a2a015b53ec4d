#pragma once
// The one way back to the first menu from anywhere: hide the banner, cover the screen
// with the season picture and, once the cover is fully shown, load "FirstMenu" in
// place of the current scene. The cover lives in progression; it fills `cover` when
// it is created. Without a cover the menu loads at once.
#include <functional>

class SceneManagment {
public:
    static constexpr const char* kFirstMenu = "FirstMenu";
    static constexpr const char* kPreLoader = "PreLoader";

    using Cover = std::function<void(std::function<void()> whenShown)>;
    static Cover cover;

    static void LoadFirstMenu();
    static void LoadFirstMenuAsync();
    // A load is on its way (the cover is showing or the scene load is queued); a
    // second request meanwhile is ignored, so double presses load the menu once.
    static bool IsLoading();
    // Called by the first menu when it has been built.
    static void OnFirstMenuLoaded();

private:
    static void load(bool async);
    static bool loading_;
};
