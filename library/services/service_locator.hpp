#pragma once
// The registry through which services find each other: one process-wide map from the
// requested type to the registered object. A service registered as IWalletAPI is found
// only by asking for IWalletAPI, never by its own class.
#include <any>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>

#include "engine/object.hpp"

namespace Tallowin::Library::DI {

// Raised by Get when nothing usable is registered under the requested type.
class ServiceNotAvailable : public std::runtime_error {
public:
    ServiceNotAvailable() : std::runtime_error("Service not available.") {}
};

// A service as a consumer keeps it: when the service is a scene object, the reference
// reads as null once that object is destroyed, so nobody calls into a dead component.
template <class T>
class ServiceRef {
public:
    ServiceRef() = default;
    explicit ServiceRef(T* service) : service_(service) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* object = dynamic_cast<const engine::Object*>(service)) {
                tracked_ = true;
                life_ = object->LifeToken();
            }
        }
    }

    explicit ServiceRef(T& service) : ServiceRef(&service) {}

    T* Get() const { return tracked_ && life_.expired() ? nullptr : service_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
private:
    T* service_ = nullptr;
    bool tracked_ = false;
    std::weak_ptr<const void> life_;
};

class ServiceLocator {
public:
    // Registers `value` under T, replacing (with a warning) whatever T held before.
    template <class T>
    static void Add(T* value) {
        AddEntry(typeid(T), ServiceRef<T>(value));
    }

    // The object registered under T. Throws ServiceNotAvailable when T was never
    // registered, was registered as null, or its scene object has been destroyed.
    template <class T>
    static T& Get() {
        const auto* service = std::any_cast<ServiceRef<T>>(FindEntry(typeid(T)));
        if (!service || !*service) throw ServiceNotAvailable();
        return *service->Get();
    }

    // Empties the registry; for tests only, which each build their own scene.
    static void ResetForTests();

private:
    static void AddEntry(std::type_index type, std::any service);
    // The stored entry, or null.
    static const std::any* FindEntry(std::type_index type);
};

}  // namespace Tallowin::Library::DI
