#pragma once
// Start-up switch of the first scene: turns the engine's debug logging off for play.
// The scene code calls Awake() when the object is created.
class ProjectAllSetting {
public:
    void Awake();
};
