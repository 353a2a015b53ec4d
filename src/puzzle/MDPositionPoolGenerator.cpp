/*
 * Works out a fixed arrangement of tile positions for a letter count and applies it to the
 * generator's children, entry i to child i. Awake has to run first, because it derives the tile
 * side and the offset that GeneratePositions and SettingsModifier work with. Children past the
 * letter count are destroyed, not hidden, so a later call with more letters does not get them
 * back.
 */
#include "puzzle/MDPositionPoolGenerator.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"

MDPositionPoolGenerator* MDPositionPoolGenerator::instanse = nullptr;

// Entries run row by row from the top and from right to left within a row, and that order is the
// grid index. For 3 letters with n = 200 and padding 40, h is 100 and p2 is 20, which gives (0,
// 0), (120, -220) and (-120, -220).
std::vector<MDPositionPoolGenerator::Point> MDPositionPoolGenerator::LayoutPositions(int letterCount, float n,
                                                                                     int padding) {
    const float h = n / 2.f;
    const float p = static_cast<float>(padding);
    // Integer quotients of the padding, as the layouts were drawn with them.
    // NOLINTBEGIN(bugprone-integer-division)
    const float p2 = static_cast<float>(padding / 2);
    // The division is done on ints before the cast: a padding of 30 gives 7 here, where p / 4
    // would give 7.5.
    const float p4 = static_cast<float>(padding / 4);
    const float p6 = static_cast<float>(padding / 6);
    // NOLINTEND(bugprone-integer-division)
    const float p3 = p / 3.f;  // the one real quotient (8 letters)

    switch (letterCount) {
        case 3: return {{0, 0}, {h + p2, -n - p2}, {-h - p2, -n - p2}};
        case 4: return {{0, 0}, {h + p, -n - p2}, {-h - p, -n - p2}, {0, -2 * n - p}};
        case 5: return {{0, 0}, {n + p, -n - p}, {0, -n - p}, {-n - p, -n - p}, {0, -2 * n - 2 * p}};
        case 6:
            return {{0, 0},           {n + p, -n - p},          {0, -n - p},
                    {-n - p, -n - p}, {h + p, -2 * n - p - p2}, {-h - p, -2 * n - p - p2}};
        case 7:
            return {{0, 0},
                    {n + p2, -n - p2},
                    {0, -n - p2},
                    {-n - p2, -n - p2},
                    {h + p2, -2 * n - p2},
                    {-h - p2, -2 * n - p2},
                    {0, -3 * n - p4}};
        // p3 spaces the four tiles of the last row evenly: with n = 200 and padding 40 they stand
        // at 340, 113.3, -113.3 and -340, each 226.7 apart.
        case 8:
            return {{0, 0},
                    {n + p2, -n - p2},
                    {0, -n - p2},
                    {-n - p2, -n - p2},
                    {1.5f * n + p, -2 * n - p2},
                    {h + p3, -2 * n - p2},
                    {-h - p3, -2 * n - p2},
                    {-1.5f * n - p, -2 * n - p2}};
        case 9:
            return {{0, 0},
                    {h + p4, -n},
                    {-h - p4, -n},
                    {n + p2, -2 * n},
                    {0, -2 * n},
                    {-n - p2, -2 * n},
                    {n + p2, -3 * n - p2},
                    {0, -3 * n - p2},
                    {-n - p2, -3 * n - p2}};
        case 10:
            return {{0, 0},
                    {1.5f * n + p, -n - p6},
                    {h + p4, -n - p6},
                    {-h - p4, -n - p6},
                    {-1.5f * n - p, -n - p6},
                    {n + p2, -2 * n - p4},
                    {0, -2 * n - p4},
                    {-n - p2, -2 * n - p4},
                    {n - p, -3 * n - p2},
                    {p - n, -3 * n - p2}};
        case 11:
            return {{0, 0},
                    {1.5f * n + p, -n - p6},
                    {h + p4, -n - p6},
                    {-h - p4, -n - p6},
                    {-1.5f * n - p, -n - p6},
                    {n + p2, -2 * n - p2},
                    {0, -2 * n - p2},
                    {-n - p2, -2 * n - p2},
                    {n + p2, -3 * n - p},
                    {0, -3 * n - p},
                    {-n - p2, -3 * n - p}};
        default: return {};
    }
}

// The same rule that Awake and GeneratePositions write into yOffset, so a change to one has to
// reach the other. With n = 200 and padding 40 the y is 140, or 100 for 9 to 11 letters.
MDPositionPoolGenerator::Point MDPositionPoolGenerator::OffsetFor(int letterCount, float n, int padding) {
    if (letterCount >= 9 && letterCount <= 11) return {0.f, n / 2.f};
    return {0.f, n / 2.f + static_cast<float>(padding)};
}

void MDPositionPoolGenerator::Awake() {
    PublishAs(instanse);
    if (MiniDishInitializedSize) {
        const engine::Vec2 size = MiniDishInitializedSize->size();
        // The smaller side makes a square that fits the reference: 180 x 200 gives 180. Without a
        // reference, normalizedSize keeps the value it had.
        normalizedSize = std::min(size.x, size.y);
    }
    halfNormalizedSize = normalizedSize / 2.f;
    if (MiniDishBottomPositionIDish) {
        MiniDishBottomPositionIDish->SetSize({normalizedSize, normalizedSize});
        MiniDishBottomPositionIDish->SetAnchoredPosition({0.f, halfNormalizedSize});
    }
    // Padding is read here once. A value set after Awake would still reach the layouts but not
    // this offset.
    yOffset = {0.f, halfNormalizedSize + static_cast<float>(padding)};
}

void MDPositionPoolGenerator::OnDestroy() {}

void MDPositionPoolGenerator::SettingsModifier(int index, Point newPosition, bool isActive) {
    engine::GameObject* point = gameObject()->GetChild(index);
    if (!point) {
        engine::Log::Warning("MDPositionPoolGenerator: no grid point " + std::to_string(index));
        return;
    }
    rtTmp = point->transform();
    if (!isActive) {
        engine::Destroy(point);
        return;
    }
    rtTmp->SetSize({normalizedSize, normalizedSize});
    // With n = 200 and padding 40 the offset is 140, so the first point of a 5-letter layout lands
    // at (0, -140) and its second row at y = -380.
    rtTmp->SetAnchoredPosition({newPosition.x - yOffset.x, newPosition.y - yOffset.y});
    point->SetActive(true);
}

void MDPositionPoolGenerator::GeneratePositions(int letterCount) {
    // Set before the loop, since SettingsModifier subtracts yOffset from each point.
    if (letterCount >= 9 && letterCount <= 11) yOffset = {0.f, halfNormalizedSize};
    const std::vector<Point> layout = LayoutPositions(letterCount, normalizedSize, padding);
    for (std::size_t i = 0; i < layout.size(); ++i) SettingsModifier(static_cast<int>(i), layout[i], true);
    const int count = gameObject()->childCount();
    // The max keeps a negative count from becoming a negative child index; zero or less destroys
    // all the children.
    for (int i = std::max(letterCount, 0); i < count; ++i) SettingsModifier(i, {}, false);
}
