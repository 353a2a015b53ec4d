#pragma once
// One round letter tile. The session gives it a letter and flies it to a grid point;
// a tap (pointer down on the tile) sends it to the landing point on the dish rim,
// where it turns with the dish. Landing within one tile diameter of another tile or
// an empty tile breaks them; landing next to a gift collects it; after every landing
// the dish judges the word. The same class serves for empty tiles (a chocolate, no
// letter) and preset tiles (placed on the dish at the start).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GameManager;

class MiniDishScript : public engine::Component, public engine::IPointerDownHandler {
public:
    // The level's session, handed over by the scene builder.
    engine::ObjectRef<GameManager> session;

    // ---- scene references ----
    engine::Image* HellpImage = nullptr;           // position badge
    engine::Image* MiniDishImage = nullptr;        // the whole saucer
    engine::Image* BrokenMiniDishImage = nullptr;  // the broken saucer
    engine::Image* ChocklateImage = nullptr;       // an empty tile's chocolate
    engine::Text* Text = nullptr;                  // the letter (right-to-left)
    engine::RectTransform* TextTransform = nullptr;

    // ---- state ----
    int orderCharInWord = -1;
    int gridPointIndex = -1;
    int targetGridPointIndex = -1;
    bool IsReadyToTap = false;
    bool IsLastMiniDish = false;
    bool IsPressetedMD = false;
    bool IsPoochMD = false;
    int chocklateSpriteIndex = 0;
    engine::Vec2 Direction;
    float SignedAngleFromFirstMiniDishToThis = 0;
    float AngleFromFirstMiniDish = 0;
    engine::Vec3 brockingScale{1.1f, 1.1f, 1.f};

    char32_t Char() const { return _char; }
    void Char(char32_t letter);
    int CharCode() const { return _charCode; }
    void CharCode(int code) { _charCode = code; }
    int OrderCharInWord() const { return orderCharInWord; }
    int GridPointIndex() const { return gridPointIndex; }
    bool IsMoving() const { return gridPointIndex != targetGridPointIndex; }
    // The letter as UTF-8 (empty for an empty tile).
    std::string LetterText() const;

    void Tap();
    void MoveToDish() { MoveToDishAtOnce(); }
    void MoveToDishAtOnce();
    void GotoGridPoint(int index, std::function<void()> lastMDAction);
    void MoveToGridPoint(int index, std::function<void()> LastItemAction);
    void UndoMoveToDish();
    void BrokeMiniDish(const engine::Sprite& brokenSprite);
    void RepearMiniDish();
    void ShowHelp();
    void UndoBrokeMiniDish();

    // Makes this an empty tile showing chocolate picture `spriteIndex`.
    void MakePooch(int spriteIndex, const engine::Sprite& chocolate);

    void OnPointerDown(const engine::PointerEventData& e) override;

private:
    engine::Task Judge();
    engine::Task ApproachGridPoint(std::function<void()> LastItemAction);
    engine::Task FlyBackToGrid();

    char32_t _char = 0;
    int _charCode = 0;
};
