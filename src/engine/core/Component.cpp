/*
 * Ties a component to its object and to the task scheduler: changes of the enabled flag go through
 * detail::SyncComponent, and destruction stops its tasks and clears the fields it was published
 * in.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineState.h"
#include "engine/core/RectTransform.h"
#include "engine/tasks/Task.h"

namespace engine {

Component::~Component() {
    if (!taskSlots_.empty()) StopAllTasks();
    ComponentAccess::ClearPublished(this);
}

RectTransform* Component::rect() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // A component without an object still has to return a reference, so a shared static string
    // stands in.
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    detail::SyncComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !isDestroying();
}

TaskHandle Component::StartTask(Task task) { return RunTask(std::move(task), this); }

void Component::StopAllTasks() { engine::StopAllTasks(this); }

}  // namespace engine
