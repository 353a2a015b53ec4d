/*
 * Turns lifecycle callbacks into strings such as "A.Awake", appended in call order, so a test can
 * compare a whole sequence at once.
 */
#pragma once
// Test helper: a component that writes every lifecycle call into a shared log.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace enginetest {

// The static local in an inline function is one vector shared by all test sources; tests clear it
// themselves.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public engine::Component {
public:
    std::string tag;
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    // Worked out at each call, so a tag set late changes later entries only.
    std::string Who() const { return tag.empty() ? name() : tag; }
    void Awake() override { Calls().push_back(Who() + ".Awake"); }
    void OnEnable() override { Calls().push_back(Who() + ".OnEnable"); }
    void Start() override { Calls().push_back(Who() + ".Start"); }
    void Update() override { Calls().push_back(Who() + ".Update"); }
    void OnDisable() override { Calls().push_back(Who() + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(Who() + ".OnDestroy"); }
};

}  // namespace enginetest
