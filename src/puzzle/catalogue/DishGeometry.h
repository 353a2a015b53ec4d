#pragma once
// The dish's rim geometry, in reference-canvas units (1080 x 1920, portrait). The
// level scene builds its dish and tile-size reference from these numbers and the
// content tool checks every level against them, so the two never disagree.
//
// Why these numbers: with the landing point 330 units from the centre and tiles 96
// units across, two tiles touch when their centres are closer than 16.7 degrees
// apart on the rim, so 21 tiles fit around it. The longest answer (11 letters) plus
// three empty tiles needs 14 places: evenly spread that is 25.7 degrees each, which
// leaves the player about 9 degrees of slack per gap to aim with. The dish with its
// tiles spans 2 x (330 + 48) = 756 units, well inside the 1080-unit width, and a
// 96-unit tile still fits the 11-point grid (4 x 96 + 80 = 464 units wide).
#include <cmath>
#include <numbers>

struct DishGeometry {
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;
    // Dish centre to the landing point; tiles, empty tiles and gifts sit on this circle.
    static constexpr float kRimRadius = 330.0f;
    // Side of every tile, and the centre distance below which two tiles collide.
    static constexpr float kTileDiameter = 96.0f;
    // Extra angle per gap that content must leave for aiming, over the bare minimum.
    static constexpr float kAimMarginDegrees = 4.0f;

    static constexpr int kMinAnswerLetters = 3;
    static constexpr int kMaxAnswerLetters = 11;
    // The scene's tile pool holds kMaxAnswerLetters + kMaxEmptyTiles tiles, and its
    // gift reserve kMaxGifts gifts.
    static constexpr int kMaxEmptyTiles = 4;
    static constexpr int kMaxGifts = 3;

    // Smallest centre angle (degrees) between two rim tiles that do not touch:
    // the chord 2 r sin(theta / 2) must reach one tile diameter.
    static double MinSeparationDegrees(double radius = kRimRadius, double diameter = kTileDiameter) {
        return 2.0 * std::asin(diameter / (2.0 * radius)) * 180.0 / std::numbers::pi;
    }

    // Angle between two rim angles, in [0, 180].
    static double AngularDistance(double a, double b) {
        double d = std::fmod(std::fabs(a - b), 360.0);
        return d > 180.0 ? 360.0 - d : d;
    }

    // Counter-clockwise arc from a to b, in [0, 360).
    static double ArcCounterClockwise(double from, double to) {
        double d = std::fmod(to - from, 360.0);
        return d < 0.0 ? d + 360.0 : d;
    }

    // Straight-line distance between two places on the rim.
    static double ChordDistance(double a, double b, double radius = kRimRadius) {
        return 2.0 * radius * std::sin(AngularDistance(a, b) * std::numbers::pi / 360.0);
    }

    // Whether two objects on the rim collide (centres closer than one diameter).
    static bool Touch(double a, double b, double radius = kRimRadius, double diameter = kTileDiameter) {
        return ChordDistance(a, b, radius) < diameter;
    }
};
