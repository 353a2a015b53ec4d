#pragma once
// Lays out the grid points below the dish where the answer's tiles wait to be tapped.
// Each letter count from 3 to 11 has its own fixed layout. The generator's child
// objects are the grid points, in index order; the session's GridPoints list refers
// to the same objects by the same indexes.
//
// Layout positions are given with h = n / 2 (n = the tile side), y growing upward,
// before yOffset is subtracted. `padding` is 40 and is divided as an integer
// (40 / 2 = 20, 40 / 4 = 10, 40 / 6 = 6) except for the 8-letter layout's 40 / 3.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class MDPositionPoolGenerator : public engine::Component {
public:
    struct Point {
        float x = 0.f;
        float y = 0.f;
        bool operator==(const Point&) const = default;
    };

    static MDPositionPoolGenerator* instanse;

    engine::RectTransform* MiniDishInitializedSize = nullptr;      // the tile-size reference
    engine::RectTransform* MiniDishBottomPositionIDish = nullptr;  // tile-sized marker
    float normalizedSize = 0.f;
    float halfNormalizedSize = 0.f;
    int padding = 40;  // the scene may scale it with the tile side
    Point yOffset;
    engine::RectTransform* rtTmp = nullptr;

    // Positions points 0 .. letterCount - 1 and destroys the others. A count outside
    // 3..11 positions nothing and only destroys the children from letterCount on.
    void GeneratePositions(int letterCount);
    // Sets one point: destroyed when !isActive, else sized n x n at newPosition - yOffset.
    void SettingsModifier(int index, Point newPosition, bool isActive);

    // The table's positions for `letterCount` letters with tile side n (before the
    // offset); empty outside 3..11.
    static std::vector<Point> LayoutPositions(int letterCount, float n, int padding = 40);
    // The offset subtracted for that count: (0, n/2 + padding), (0, n/2) for 9 to 11.
    static Point OffsetFor(int letterCount, float n, int padding = 40);

    void Awake() override;
    void OnDestroy() override;
};
