#pragma once
// Where the autoplay bot wants each answer letter to sit on the dish rim.
//
// Angles are rim angles in degrees, counter-clockwise, in the dish's own frame (the
// frame in which the level record gives its preset and empty tiles). The planner
// picks one slot per answer position so that the slots read the answer around the
// circle (counter-clockwise or clockwise, whichever leaves more room), keep clear of
// the empty tiles and of each other, and lie where the dish can bring them.
#include <optional>
#include <string>
#include <vector>

struct AutoplayPreset {
    float angle = 0;  // rim angle of the preset tile
    int index = 0;    // answer position it carries
};

// Part of the rim the landing point can reach: [from, from + span] counter-clockwise.
struct RimArc {
    float from = 0;
    float span = 360;
    bool Full() const { return span >= 360.f; }
};

struct AutoplayPlan {
    std::vector<float> slots;  // rim angle per answer position (presets keep theirs)
    bool counterClockwise = true;
    float minGap = 0;  // smallest angle between a planned tile and its neighbours
};

class AutoplayPlanner {
public:
    // None when no arrangement leaves at least `minSeparation` degrees between
    // centres (two tiles closer than that touch).
    static std::optional<AutoplayPlan> Plan(int letterCount, const std::vector<AutoplayPreset>& presets,
                                            const std::vector<float>& empties, float minSeparation,
                                            const RimArc& reachable = {});

    // The landing angles (in the dish frame) a dish can bring under a landing point at
    // rim angle `landingAngle`, for a profile whose segments turn the dish by the given
    // signed amounts (degrees, counter-clockwise positive) over and over from angle 0.
    // A profile that drifts one way reaches every angle; one that swings back and
    // forth only the angles it sweeps, less `margin` at each end.
    static RimArc Reachable(const std::vector<float>& segmentTravel, float landingAngle, float margin);

    // Degrees counter-clockwise from a to b, in [0, 360).
    static float CcwDistance(float a, float b);
    static float Wrap360(float a);
};
