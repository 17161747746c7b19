/*
 * Keeps each service type-erased in one map. Add wraps the pointer in a ServiceRef and Get casts
 * the entry back to exactly that type, so both must name the same T.
 */
#include "library/services/service_locator.hpp"

#include <unordered_map>
#include <utility>

#include "engine/log.hpp"

namespace Tallowin::Library::DI {
namespace {

std::unordered_map<std::type_index, std::any>& Registry() {
    static std::unordered_map<std::type_index, std::any> registry;
    return registry;
}

}  // namespace

void ServiceLocator::AddEntry(std::type_index type, std::any service) {
    auto& registry = Registry();
    const auto it = registry.find(type);
    if (it == registry.end()) {
        registry.emplace(type, std::move(service));
        return;
    }
    // Only the stored reference is replaced; the old service is not destroyed, as a ServiceRef
    // owns nothing.
    it->second = std::move(service);
    engine::Log::Warning("Service already exists in dictionary, replacing with the new value");
}

const std::any* ServiceLocator::FindEntry(std::type_index type) {
    const auto& registry = Registry();
    const auto it = registry.find(type);
    return it == registry.end() ? nullptr : &it->second;
}

void ServiceLocator::ResetForTests() { Registry().clear(); }

}  // namespace Tallowin::Library::DI
