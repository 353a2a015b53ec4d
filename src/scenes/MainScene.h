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
    // The grid fills the band between the dish (its tiles reach down to -128) and the
    // aid buttons (their price badges reach up to -786).
    static constexpr float kGridTopY = -135.f;
    static constexpr float kBottomBarY = -875.f;
    // A tile waiting on the grid: 140 units, about 9 mm on a 6-inch phone, so a
    // thumb hits it; it settles to the dish's tile size when it lands. The layouts
    // keep their shape: the padding between tiles grows by the same factor.
    static constexpr float kGridTile = 140.f;
    static constexpr int kGridPadding = 58;         // 40 x 140 / 96
    static constexpr float kTilesStartY = -1060.f;  // below the screen
    // Flight of a tile to its grid point (seconds).
    static constexpr float kTileFlightSeconds = 0.35f;

    static void Build(engine::Scene& scene);
    // Registers the builder with the scene manager under "MainScene" (again is fine).
    static void Register();
};
