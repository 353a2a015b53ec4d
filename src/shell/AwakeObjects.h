#pragma once
// Warms up scene objects once per process: on the first start every listed object has
// its active state toggled, and toggled back 0.25 s later, so their set-up runs before
// the player first needs them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
}

class AwakeObjects : public engine::Component {
public:
    static constexpr float kToggleSeconds = 0.25f;
    static bool IsStratUP;
    std::vector<engine::GameObject*> objects;

    void Start() override;

private:
    engine::Task warmUp();
};
