#pragma once
// A sign in the scene whose second material shows the colour of the bus at the door.
#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/object.hpp"

class ChangeSignMaterial final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Replaces the second material; the first stays.
    void ChangeMaterial(const engine::Material& material);
};
