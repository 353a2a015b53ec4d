#pragma once
// A picture by name: a resource path ("Images/coin.png") or a procedural art name the
// backend knows how to draw, with its size in pixels. Copies share one record; an
// empty Sprite means "no picture" (an Image then draws a plain colour rectangle).
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    static Sprite Create(std::string name, float width, float height);

    explicit operator bool() const { return static_cast<bool>(d_); }
    const std::string& name() const;
    Vec2 size() const { return d_ ? d_->size : Vec2{}; }
    float width() const { return size().x; }
    float height() const { return size().y; }
    bool operator==(const Sprite& o) const;

private:
    struct Data {
        std::string name;
        Vec2 size;
    };
    std::shared_ptr<const Data> d_;
};

}  // namespace engine
