/*
 * Swaps the chair's material for a reserved or a taken seat, skipping parts that are not set.
 */
#include "play/slot_bus.hpp"

void SlotBus::SetChairMaterialAndFXExplosion() {
    if (chairMesh) chairMesh->SetMaterial(matToChange);
    if (fxExplosion) fxExplosion->SetActive(true);
}

void SlotBus::ConfigAsReserved() {
    isReserved = true;
    if (chairMesh) chairMesh->SetMaterial(matReserved);
}
