#pragma once
// "MainScene", the level scene, built in code: the dish with its landing point, arcs
// and gift reserve, the inscription, the thermometer, the grid points, the tile pool,
// the aid buttons with their alerts, the gift slots and the session controller with
// every scene value it reads. Geometry comes from DishGeometry (the content tool
// checks the levels against the same numbers); picture names are listed in
// MainSceneSprites.h.
#include <string_view>

namespace engine {
class Scene;
}

class MainScene {
public:
    static constexpr std::string_view kName = "MainScene";

    // Layout, in canvas units (origin at the centre, y up).
    static constexpr float kDishCentreY = 250.f;
    static constexpr float kGridTopY = -250.f;
    static constexpr float kBottomBarY = -830.f;
    static constexpr float kTilesStartY = -1060.f;  // below the screen
    // Flight of a tile to its grid point (seconds).
    static constexpr float kTileFlightSeconds = 0.35f;

    static void Build(engine::Scene& scene);
    // Registers the builder with the scene manager under "MainScene" (again is fine).
    static void Register();
};
