#pragma once
// One standing place of a passenger queue line.
#include "engine/component.hpp"
#include "engine/object.hpp"

class Character;

class SlotQueue final : public engine::Component {
public:
    // Changes the moment the line is told to move, not when passengers arrive.
    engine::Ref<Character> characterInTop;
};
