#pragma once
// Identity and lifetime of scene objects. Every node and component has a unique integer
// instance id; a Ref<T> reads as null once its object is destroyed, like a destroyed
// engine object, so no raw pointer needs to outlive what it points to.
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // Ids grow with every object made, so they order objects by creation.
    static int NewestInstanceId();
    // Shared by every Ref to this object; expires when the object is destroyed.
    std::weak_ptr<const void> LifeToken() const { return alive_; }

private:
    int instanceId_;
    std::shared_ptr<const char> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
