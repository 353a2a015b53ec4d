/*
 * Checks the triangles that stand for a partly filled picture in the unit square, where x runs
 * right and y runs up. A table of fills is turned into triangles and tested for area, for one
 * point inside and one outside, and for vertices that stay in the square. Separate tests cover
 * amounts outside 0 to 1 and the growth of a radial sweep. The last one compares the triangles
 * with the point test over a grid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/FillGeometry.h"

using namespace engine::sdl;

namespace {

// One row of the table, filled by position, so the order of the fields matters. The name becomes
// part of the test's name: it must be unique and hold only letters, digits and underscores.
struct FillCase {
    const char* name;
    FillSpec fill;
    float area;
    FillPoint inside;   // must be covered
    FillPoint outside;  // must not be covered
};

const FillCase kCases[] = {
    // A quarter turn from the bottom, clockwise, covers the bottom-left quarter.
    {"radial360_quarter_cw", {FillKind::Radial360, 0, true, 0.25f}, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
    {"radial360_quarter_ccw", {FillKind::Radial360, 0, false, 0.25f}, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
    {"radial360_from_top_cw", {FillKind::Radial360, 2, true, 0.25f}, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
    {"radial360_half", {FillKind::Radial360, 0, true, 0.5f}, 0.5f, {0.1f, 0.9f}, {0.9f, 0.5f}},
    {"radial360_full", {FillKind::Radial360, 0, true, 1.f}, 1.f, {0.99f, 0.01f}, {2.f, 2.f}},
    {"radial90_quarter",
     {FillKind::Radial90, 0, true, 0.25f},
     0.5f * std::tan(3.14159265f / 8),
     {0.1f, 0.9f},
     {0.9f, 0.1f}},
    {"radial90_full", {FillKind::Radial90, 0, true, 1.f}, 1.f, {0.9f, 0.9f}, {-1.f, 0.f}},
    {"radial180_half_cw", {FillKind::Radial180, 0, true, 0.5f}, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
    {"horizontal_quarter_left", {FillKind::Horizontal, 0, true, 0.25f}, 0.25f, {0.1f, 0.5f}, {0.3f, 0.5f}},
    {"horizontal_quarter_right", {FillKind::Horizontal, 1, true, 0.25f}, 0.25f, {0.9f, 0.5f}, {0.7f, 0.5f}},
    {"vertical_quarter_bottom", {FillKind::Vertical, 0, true, 0.25f}, 0.25f, {0.5f, 0.1f}, {0.5f, 0.3f}},
    {"vertical_full_top", {FillKind::Vertical, 1, true, 1.f}, 1.f, {0.5f, 0.01f}, {0.5f, 1.5f}},
};

class FillGeometry : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometry, CoversTheExpectedRegion) {
    const FillCase& c = GetParam();
    const auto tris = FillTriangles(c.fill);
    // The points come as a flat list, three to a triangle; with a remainder the checks below would
    // mean nothing, so the test stops here.
    ASSERT_EQ(tris.size() % 3, 0u);
    EXPECT_NEAR(TriangleArea(tris), c.area, 1e-4f);
    // Area alone cannot tell one quarter from another; these two points pin down the side and the
    // direction.
    EXPECT_TRUE(TrianglesContain(tris, c.inside));
    EXPECT_FALSE(TrianglesContain(tris, c.outside));
    // The bounds have no tolerance: a vertex that rounds even slightly past 1 fails.
    for (const FillPoint& p : tris) {
        EXPECT_GE(p.x, 0.f);
        EXPECT_LE(p.x, 1.f);
        EXPECT_GE(p.y, 0.f);
        EXPECT_LE(p.y, 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FillGeometry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillGeometryEdges, NothingAtZeroOrBelowAndClampedAboveOne) {
    for (FillKind k :
         {FillKind::Horizontal, FillKind::Vertical, FillKind::Radial90, FillKind::Radial180, FillKind::Radial360}) {
        EXPECT_TRUE(FillTriangles({k, 0, true, 0.f}).empty());
        EXPECT_TRUE(FillTriangles({k, 0, true, -0.5f}).empty());
        // At full amount neither origin nor direction may matter, so unusual values of both are
        // passed along with 7.
        EXPECT_NEAR(TriangleArea(FillTriangles({k, 3, false, 7.f})), 1.f, 1e-5f);
    }
}

TEST(FillGeometryEdges, RadialAreaGrowsWithAmount) {
    float last = 0;
    for (int i = 1; i <= 20; ++i) {
        // The direction flips at each step while the amount rises from 0.05 to 1, so the area must
        // depend on the amount alone.
        const float area = TriangleArea(FillTriangles({FillKind::Radial360, 1, i % 2 == 0, i / 20.f}));
        EXPECT_GT(area, last);
        last = area;
    }
}

// The pixel-by-pixel test and the triangles agree everywhere but on the edges.
TEST(FillGeometryEdges, PointTestMatchesTheTriangles) {
    const FillKind kinds[] = {FillKind::Horizontal, FillKind::Vertical, FillKind::Radial90, FillKind::Radial180,
                              FillKind::Radial360};
    for (FillKind kind : kinds)
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.f, 0.1f, 0.37f, 0.5f, 0.83f, 1.f}) {
                    const FillSpec fill{kind, origin, clockwise, amount};
                    const std::vector<FillPoint> tris = FillTriangles(fill);
                    int disagree = 0;
                    for (int i = 0; i < 40; ++i)
                        for (int j = 0; j < 40; ++j) {
                            // With offsets 0.37 and 0.61 neither x = y nor x + y = 1 can hold for
                            // whole i and j, so no point lies on a diagonal, where the two methods
                            // could differ by rounding.
                            const FillPoint p{(i + 0.37f) / 40, (j + 0.61f) / 40};  // off the diagonals
                            disagree += FillCovers(fill, p) != TrianglesContain(tris, p);
                        }
                    // A sweep's edge may split a few cells of the grid.
                    EXPECT_LE(disagree, 3) << static_cast<int>(kind) << " origin " << origin << " cw " << clockwise
                                           << " amount " << amount;
                }
}

}  // namespace
