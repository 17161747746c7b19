#pragma once
// A template: a small factory that builds a ready object under a parent and returns its
// main component. Game code adds metadata (a colour, say) by deriving from it.
#include <functional>
#include <string>

#include "engine/math.hpp"

namespace engine {

class Node;
class Scene;

template <class T>
struct Prefab {
    std::string name;
    // Builds the object under `parent` (the scene root when null), at local position zero.
    std::function<T*(Scene& scene, Node* parent)> build;

    T* Instantiate(Scene& scene, Node* parent) const { return build ? build(scene, parent) : nullptr; }
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
