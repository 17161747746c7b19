#pragma once
// Removes duplicate user-interface input dispatchers when the scene starts, keeping the
// first one found.
#include "engine/component.hpp"

class EventSystemCleanUp final : public engine::Component {
public:
    void Start() override;
};
