/*
 * Keeps the first dispatcher the scene search returns and destroys the whole node of each later
 * one.
 */
#include "board/event_system_clean_up.hpp"

#include "board/event_system.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

void EventSystemCleanUp::Start() {
    const auto dispatchers = scene().FindObjectsOfType<EventSystem>();
    for (std::size_t i = 1; i < dispatchers.size(); ++i) scene().Destroy(dispatchers[i]->node());
}
