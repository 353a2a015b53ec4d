#pragma once
// Builds the coin bar of a scene: the wallet with its balance button and the
// flying-coin panel.
//
// Tree (sprite names for the painter in quotes):
//   CoinBar                     full-screen holder: Canvas, CoinManager
//     Bar                       "coinbar_bg" 280 x 100 at `position`, the coin bar button
//       Icon                    "coin_icon" 80 x 80
//       Balance                 the balance text
//     CoinSymbol                full-screen holder: CoinSymbolManager
//       Center                  the screen centre, where a granted coin appears
//       Spot                    over the bar's icon
//         Panel                 pops, drifts up and fades
//           Particles           "coin_particle" sparkles while the coin flies
//           CoinIcon            "coin_icon" 80 x 80, flies from the centre to the bar
//           Number              "+N" under the bar
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

class CoinManager;

namespace CoinBar {

// Scene values of the two animations.
inline constexpr float kCountSeconds = 0.6f;  // balance count (CoinAppent.Speed)
inline constexpr float kFlySeconds = 0.35f;   // each phase of the coin (CoinIcon.Speed)

// `position` is the bar's centre relative to the parent's centre.
CoinManager* Build(engine::GameObject* parent, engine::Vec2 position);

}  // namespace CoinBar
