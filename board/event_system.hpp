#pragma once
// Marks the object that dispatches user-interface input; a scene needs exactly one.
#include "engine/component.hpp"

class EventSystem final : public engine::Component {};
