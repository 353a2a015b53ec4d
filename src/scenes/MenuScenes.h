#pragma once
// "PreLoader" and "FirstMenu", built in code like "MainScene".
//
// PreLoader: the logo screen (emblem, waiting text, version) over everything, the
// StartUpSettings that run start-up, and the service objects kept across scenes (the
// season cover).
//
// FirstMenu: the main buttons (start, store, free coins, settings), the season wheel
// with its doors, inscriptions and enter button, the level map, the coin bar, the
// store and settings windows. Its SeassonDataManager runs the return from a level.
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class PreLoader {
public:
    static constexpr std::string_view kName = "PreLoader";
    static void Build(engine::Scene& scene);
    // Registers both menu scenes and fills the start-up hooks (again is fine).
    static void Register();
    // Challenge mode's set-up at start-up and after an account reset or restore (part
    // of Register).
    static void InstallChallengeSetUp();
    // The season cover, kept across scene changes; built once (again returns it).
    static engine::GameObject* EnsureSeasonCover();
    // For a level opened without the preloader: the cover and the analytics service
    // the preloader would have kept.
    static void EnsureServices();
};

class FirstMenu {
public:
    static constexpr std::string_view kName = "FirstMenu";
    // Layout, in canvas units.
    static constexpr float kWheelCentreY = -560.f;
    static constexpr float kSeasonRadius = 330.f;
    static constexpr float kMapPageWidth = 940.f;
    static void Build(engine::Scene& scene);
};
