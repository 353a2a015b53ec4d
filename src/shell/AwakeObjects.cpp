/*
 * Start lets only the first instance in the process through, and warmUp then flips each listed
 * object twice around a short wait.
 */
#include "shell/AwakeObjects.h"

#include "engine/core/GameObject.h"

bool AwakeObjects::IsStratUP = true;

void AwakeObjects::Start() {
    if (!IsStratUP) return;
    IsStratUP = false;
    StartTask(warmUp());
}

engine::Task AwakeObjects::warmUp() {
    // An object may be destroyed during the wait, so each reference is checked again.
    std::vector<engine::ObjectRef<engine::GameObject>> list(objects.begin(), objects.end());
    for (auto& ref : list)
        if (engine::GameObject* go = ref.get()) go->SetActive(!go->activeSelf());
    co_await engine::Seconds{kToggleSeconds};
    for (auto& ref : list)
        if (engine::GameObject* go = ref.get()) go->SetActive(!go->activeSelf());
}
