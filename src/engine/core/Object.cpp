/*
 * Manages the liveness flag: created on first request, cleared by the destructor.
 */
#include "engine/core/Object.h"

namespace engine {

Object::~Object() {
    if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> Object::aliveToken() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

}  // namespace engine
