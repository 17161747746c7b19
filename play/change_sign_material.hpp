#pragma once
// A sign in the scene whose second material shows the colour of the bus at the door.
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/look.hpp"
#include "engine/object.hpp"

class ChangeSignMaterial final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Raised after the second material has been replaced.
    engine::Event<> OnMaterialChanged;

    // Replaces the second material; the first stays.
    void ChangeMaterial(const engine::Material& material);
};
