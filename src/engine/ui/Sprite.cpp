/*
 * Creates pictures as shared immutable records and compares them by identity first, then by name
 * and size.
 */
#include "engine/ui/Sprite.h"

namespace engine {

Sprite Sprite::Create(std::string name, float width, float height) {
    Sprite s;
    s.d_ = std::make_shared<const Data>(Data{std::move(name), Vec2{width, height}});
    return s;
}

const std::string& Sprite::name() const {
    // Static, so the returned reference stays valid when there is no record.
    static const std::string kEmpty;
    return d_ ? d_->name : kEmpty;
}

bool Sprite::operator==(const Sprite& o) const {
    if (d_ == o.d_) return true;
    if (!d_ || !o.d_) return false;
    return d_->name == o.d_->name && d_->size == o.d_->size;
}

}  // namespace engine
