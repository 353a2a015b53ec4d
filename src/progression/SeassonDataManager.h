#pragma once
// The seasons of the first menu, and what the menu does when it is loaded in place of
// a level: a win that opened a new season turns the wheel to it; otherwise the wheel
// opens and the facing season's map reopens (only the cover goes once the whole
// catalogue is done). The first start loads the menu behind the preloader instead, and
// then the menu opens on its main buttons.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "progression/RadialMenuManager.h"

class SeassonDataManager : public engine::Component {
public:
    static SeassonDataManager* instance;
    // The account flow has just restored the player's data (then cleared instead of
    // running the return flow); the online subsystem fills it.
    static std::function<bool()> consumeDataRestore;

    std::vector<::Parts> Parts;

    void Awake() override;
    void OnDestroy() override;

private:
    void onSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    engine::ListenerId listener_ = 0;
    bool listening_ = false;
};
