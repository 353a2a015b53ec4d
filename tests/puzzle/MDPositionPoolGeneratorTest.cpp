/*
 * Checks where the letter points of a puzzle go, first as plain arithmetic and then on scene
 * objects. The layout tests compare the static functions, which need no scene, with a hand-made
 * table for a tile side of 100. The scene tests load a pool of twelve parked points, ask the
 * component for a number of letters, and look at which points were moved, switched on or removed.
 * In both, a final position is the layout point less the offset for that count.
 */
#include "puzzle/MDPositionPoolGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"

namespace {

using P = MDPositionPoolGenerator::Point;

// One row of the table. The offset has only a y part and is subtracted, so a point at y -120 with
// offset 90 ends at -210.
struct LayoutCase {
    int count;
    std::vector<P> points;  // tile side 100, before the offset
    float offsetY;
};

// Worked out by hand from the layout table with n = 100, h = 50.
const std::vector<LayoutCase> kLayouts = {
    {3, {{0, 0}, {70, -120}, {-70, -120}}, 90},
    {4, {{0, 0}, {90, -120}, {-90, -120}, {0, -240}}, 90},
    {5, {{0, 0}, {140, -140}, {0, -140}, {-140, -140}, {0, -280}}, 90},
    {6, {{0, 0}, {140, -140}, {0, -140}, {-140, -140}, {90, -260}, {-90, -260}}, 90},
    {7, {{0, 0}, {120, -120}, {0, -120}, {-120, -120}, {70, -220}, {-70, -220}, {0, -310}}, 90},
    {8,
     {{0, 0},
      {120, -120},
      {0, -120},
      {-120, -120},
      {190, -220},
      {50 + 40.f / 3, -220},
      {-50 - 40.f / 3, -220},
      {-190, -220}},
     90},
    {9,
     {{0, 0}, {60, -100}, {-60, -100}, {120, -200}, {0, -200}, {-120, -200}, {120, -320}, {0, -320}, {-120, -320}},
     50},
    {10,
     {{0, 0},
      {190, -106},
      {60, -106},
      {-60, -106},
      {-190, -106},
      {120, -210},
      {0, -210},
      {-120, -210},
      {60, -320},
      {-60, -320}},
     50},
    {11,
     {{0, 0},
      {190, -106},
      {60, -106},
      {-60, -106},
      {-190, -106},
      {120, -220},
      {0, -220},
      {-120, -220},
      {120, -340},
      {0, -340},
      {-120, -340}},
     50},
};

TEST(MDPositionPoolGeneratorLayout, EveryCountMatchesTheTable) {
    for (const auto& c : kLayouts) {
        SCOPED_TRACE(c.count);
        const auto points = MDPositionPoolGenerator::LayoutPositions(c.count, 100.f);
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            // A tolerance is needed because the row of eight contains 40 / 3, which a float cannot
            // hold exactly.
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-4);
            EXPECT_NEAR(points[i].y, c.points[i].y, 1e-4);
        }
        EXPECT_EQ(MDPositionPoolGenerator::OffsetFor(c.count, 100.f), (P{0, c.offsetY}));
    }
}

TEST(MDPositionPoolGeneratorLayout, SixPointsOffsetExample) {
    const auto points = MDPositionPoolGenerator::LayoutPositions(6, 100.f);
    const P offset = MDPositionPoolGenerator::OffsetFor(6, 100.f);
    EXPECT_EQ(points[4], (P{90, -260}));
    // The offset lowers the point: -260 - 90 = -350. The scene test for six letters expects the
    // same place for Point4.
    EXPECT_EQ((P{points[4].x - offset.x, points[4].y - offset.y}), (P{90, -350}));
}

// Layouts exist for 3 to 11 letters. The list takes the neighbours 2 and 12 as well as zero, a
// negative and a large count, and each gives an empty list instead of an error.
TEST(MDPositionPoolGeneratorLayout, CountsOutsideTheTableHaveNoLayout) {
    for (int count : {-1, 0, 1, 2, 12, 40}) {
        EXPECT_TRUE(MDPositionPoolGenerator::LayoutPositions(count, 100.f).empty()) << count;
    }
}

TEST(MDPositionPoolGeneratorLayout, PointsOfALayoutNeverOverlap) {
    // Any tile side: no two points of one layout are closer than a tile.
    for (float n : {80.f, 100.f, 150.f}) {
        // Several sides are tried because a layout mixes multiples of the side with fixed amounts,
        // so a gap that is wide enough at 100 need not be at 150.
        for (int count = 3; count <= 11; ++count) {
            const auto pts = MDPositionPoolGenerator::LayoutPositions(count, n);
            for (std::size_t i = 0; i < pts.size(); ++i)
                for (std::size_t j = i + 1; j < pts.size(); ++j) {
                    const float dx = pts[i].x - pts[j].x, dy = pts[i].y - pts[j].y;
                    // Compares squared distances, which spares the root; the small allowance is
                    // for float rounding. With seven letters and a side of 100, the points (120,
                    // -120) and (70, -220) give 2500 + 10000 = 12500, above the required 10000.
                    EXPECT_GE(dx * dx + dy * dy, n * n - 1e-3f) << count << " " << i << " " << j << " n=" << n;
                }
        }
    }
}

// ---- the scene component: points placed, the rest removed ---------------------------

class GridPoints : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SceneManager::Register("GridScene", [this](engine::Scene& scene) {
            engine::GameObject* sizeRef = scene.CreateGameObject("MDInitializedSize");
            sizeRef->rect().SetSizeDelta({120.f, 100.f});  // the smaller side counts
            engine::GameObject* marker = scene.CreateGameObject("MiniDishBottomPositionIDish");
            engine::GameObject* pool = scene.CreateGameObject("GridPoints");
            // Twelve points are one more than the largest layout uses, so even eleven letters
            // leave one to remove.
            for (int i = 0; i < 12; ++i) {
                engine::GameObject* p = engine::GameObject::Create("Point" + std::to_string(i), pool);
                // Each point gets its own x, 1000 plus its index, so a test can tell an untouched
                // point and which one it is. They start inactive so that switching on can be seen
                // too.
                p->rect().SetAnchoredPosition({1000.f + i, 0.f});  // where the scene left it
                p->SetActive(false);
            }
            generator = pool->AddComponent<MDPositionPoolGenerator>();
            // Both references are set inside the builder because the component works out its size
            // during the load: the tests find it ready without a single step.
            generator->MiniDishInitializedSize = sizeRef->transform();
            generator->MiniDishBottomPositionIDish = marker->transform();
        });
        driver.LoadScene("GridScene");
    }
    void TearDown() override { engine::SceneManager::Unregister("GridScene"); }

    engine::HeadlessDriver driver;
    MDPositionPoolGenerator* generator = nullptr;
};

TEST_F(GridPoints, SixLettersPlacesSixPointsAndRemovesTheRest) {
    EXPECT_EQ(MDPositionPoolGenerator::instanse, generator);
    EXPECT_FLOAT_EQ(generator->normalizedSize, 100.f);
    const auto& marker = *generator->MiniDishBottomPositionIDish;
    EXPECT_EQ(marker.size(), (engine::Vec2{100.f, 100.f}));
    // Half a tile up: 100 / 2 = 50.
    EXPECT_EQ(marker.anchoredPosition(), (engine::Vec2{0.f, 50.f}));

    generator->GeneratePositions(6);
    driver.Step();  // removed points are freed at the end of the frame
    engine::GameObject* pool = generator->gameObject();
    // Points 0 to 5 stay and the six from index 6 on are gone.
    ASSERT_EQ(pool->childCount(), 6);
    engine::GameObject* four = pool->GetChild(4);
    EXPECT_EQ(four->name(), "Point4");
    EXPECT_TRUE(four->activeSelf());
    // The table's (90, -260) less the offset of 90, which shows that the component applies both
    // parts.
    EXPECT_EQ(four->rect().anchoredPosition(), (engine::Vec2{90.f, -350.f}));
    EXPECT_EQ(four->rect().size(), (engine::Vec2{100.f, 100.f}));
}

// From nine letters on the offset is half a tile, 50 for a side of 100, instead of 90.
TEST_F(GridPoints, ElevenLettersUseTheSmallerOffset) {
    generator->GeneratePositions(11);
    driver.Step();
    engine::GameObject* pool = generator->gameObject();
    ASSERT_EQ(pool->childCount(), 11);
    // Point 9 of eleven: (0, -3n - 40) less (0, n / 2).
    EXPECT_EQ(pool->GetChild(9)->rect().anchoredPosition(), (engine::Vec2{0.f, -390.f}));
}

// Twelve has no layout, and with twelve points there is none past the count to remove, so
// positions and active states must stay as the scene left them. The second call reuses the same
// pool and relies on that.
TEST_F(GridPoints, CountOutsideTheTablePlacesNothing) {
    generator->GeneratePositions(12);
    driver.Step();
    engine::GameObject* pool = generator->gameObject();
    ASSERT_EQ(pool->childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(pool->GetChild(i)->rect().anchoredPosition(), (engine::Vec2{1000.f + i, 0.f}));
        EXPECT_FALSE(pool->GetChild(i)->activeSelf());
    }
    generator->GeneratePositions(2);  // too few for a layout: only removes from index 2 on
    driver.Step();
    EXPECT_EQ(pool->childCount(), 2);
    // The surviving points are not placed either: Point1 still has its parked x, 1000 + 1.
    EXPECT_EQ(pool->GetChild(1)->rect().anchoredPosition(), (engine::Vec2{1001.f, 0.f}));
}

}  // namespace
