#pragma once
// The price badge of an aid button: shows "-" and the aid's price, or hides the
// badge's parent object when the aid is free.
//
// Tree made by AddTo (sprite names for the painter in quotes):
//   <aid button>
//     PriceBadge          "price_badge" (the parent that a free aid hides)
//       Number            Text "-20" / "-30" (this component)
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SetCoinBarNumber : public engine::Component {
public:
    enum class type : int { Help = 0, Undo = 1, ResetTimer = 2 };

    type CoinType = type::Help;

    static int PriceOf(type coinType);

    void configCoinBar(int coin);

    // Builds the badge under an aid button (top-left corner of the button).
    static SetCoinBarNumber* AddTo(engine::GameObject* aidButton, type coinType);

    void Awake() override;
};
