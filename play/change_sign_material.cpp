#include "play/change_sign_material.hpp"

void ChangeSignMaterial::ChangeMaterial(const engine::Material& material) {
    if (!meshRenderer) return;
    std::vector<engine::Material> materials = meshRenderer->materials;
    // A sign authored with a single material gets the colour as its second one.
    if (materials.size() < 2) materials.resize(2);
    materials[1] = material;
    meshRenderer->materials = std::move(materials);
    OnMaterialChanged();
}
