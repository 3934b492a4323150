// The base of everything that lives in a scene (objects and their components), and the
// weak handle Ref<T> that game code keeps across frames instead of raw pointers.
#pragma once

#include <memory>
#include <type_traits>

namespace talon {

class Object;

// Shared between an object and every handle to it. `alive` drops to false the moment
// removal is requested, so handles test dead from then on, before the memory goes.
struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this, true})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; life_->object = nullptr; }

    bool isAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

protected:
    friend class Scene;
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

// A weak handle: tests false once its target is removed (or removal was requested).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) life_ = static_cast<const Object*>(target)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!life_ || !life_->alive || !life_->object) return nullptr;
        return static_cast<T*>(life_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() { life_.reset(); }
    // True when the handle was set to an object that has since been removed.
    bool wasSetAndIsDead() const { return life_ && !get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace talon
