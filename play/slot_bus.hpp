#pragma once
// One seat of a bus. A passenger that sits down takes the seat's position and rotation
// and becomes its child, so that it rides with the bus.
#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"

class Character;

class SlotBus final : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> chairMesh;
    engine::Material matToChange;  // the chair once somebody sits on it
    engine::Ref<engine::Node> fxExplosion;
    engine::Material matReserved;

    // Set the moment a passenger is assigned to the seat, before it arrives.
    engine::Ref<Character> characterInTop;
    bool isReserved = false;

    void SetChairMaterialAndFXExplosion();
    void ConfigAsReserved();
};
