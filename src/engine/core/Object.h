#pragma once
// Base of everything that lives in a scene (GameObject, Component) and ObjectRef, a
// weak handle that turns null once the object is freed. Destroy() frees at the end of
// the frame, so raw pointers stay valid for the rest of the frame in which Destroy
// was called; code that keeps a pointer across frames keeps an ObjectRef instead.
#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True from Destroy() until the object is freed at the end of the frame.
    bool isDestroying() const { return destroying_; }

    // Shared liveness flag; created on first use. False once the object is freed.
    std::shared_ptr<const bool> aliveToken() const;

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    friend class GameObject;
    mutable std::shared_ptr<bool> alive_;
    bool destroying_ = false;
};

template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) : ptr_(object) {
        if (object) token_ = static_cast<const Object*>(object)->aliveToken();
    }
    template <class U>
    ObjectRef(const ObjectRef<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = static_cast<const Object*>(ptr_)->aliveToken();
    }

    // nullptr once the object is freed.
    T* get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Alive and not waiting to be destroyed at the end of this frame.
    bool usable() const {
        T* p = get();
        return p && !static_cast<const Object*>(p)->isDestroying();
    }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const bool> token_;
};

}  // namespace engine
