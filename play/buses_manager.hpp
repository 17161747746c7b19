#pragma once
// The bus line: the bus at the door, the one waiting behind it, and the rest parked out
// of sight. Signs in the scene show the colour of the bus at the door.
#include <array>
#include <vector>

#include "board/level_config.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/look.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "play/bus.hpp"
#include "play/change_sign_material.hpp"

class BusesManager final : public engine::Component {
public:
    // ---- scene points and sign materials
    engine::Ref<engine::Node> gamePosition;         // where the bus at the door stands
    engine::Ref<engine::Node> queuePosition;        // where the next bus waits
    engine::Ref<engine::Node> exitPosition;         // where a full bus drives to
    engine::Ref<engine::Node> instantiatePosition;  // where the buses are created and the line waits
    // Sign materials in the order Green, LightBlue, Purple, Red, Orange, Blue, Pink, Cyan,
    // Yellow, White.
    std::array<engine::Material, 10> materialsBus;
    // What the signs show once the last bus has left: no colour.
    engine::Material materialNoBus;
    engine::Ref<engine::Node> entryDoorsPosition;  // the door point of every bus

    // For tools and front ends that report the line: a full bus starts to leave, and a
    // bus reaches the door (at level start and after each departure).
    engine::Event<Bus&> OnBusLeft;
    engine::Event<Bus&> OnBusArrived;

    Bus* BusInGame() const { return busInGame_.Get(); }
    Bus* BusInQueue() const { return busInQueue_.Get(); }
    const std::vector<engine::Ref<Bus>>& BusesInstantiated() const { return busesInstantiated_; }

    // Appends one bus of the level, with the template of its colour.
    void AddBusPrefabToList(const BusPrefab& busPrefab,
                            const Tallowin::Library::LevelBasedGameplay::Config::BusConfig& busConfig);
    // Creates the level's buses and brings the first two in.
    void InitConfig();
    // The full bus at the door leaves and the line moves up.
    void MoveBuses();
    void ChangeSigns();
    const engine::Material& GetMaterialByColor(ColorEnum color) const;
    // Destroys every bus of the level and forgets the line.
    void ResetBuses();
    // Stops the buses where they are and clears the current and the next bus.
    void KillBusesTweens();

private:
    // Sends a bus towards the door: it stops 0.75 s after starting and idles 0.5 s after
    // arriving; a bus that replaces a departed one gives the signs its colour on arrival.
    void DriveToDoor(Bus& bus, float duration, bool changeSignsOnArrival);
    // Sends a bus to the waiting place; it stops 0.65 s after its move began.
    void DriveToQueue(Bus& bus);
    engine::Vec3 PositionOf(const engine::Ref<engine::Node>& point) const;

    std::vector<Tallowin::Library::LevelBasedGameplay::Config::BusConfig> busesConfig_;
    std::vector<BusPrefab> buses_;
    std::vector<engine::Ref<Bus>> busesInstantiated_;
    std::vector<engine::Ref<Bus>> listBusesInGame_;  // the line after the current and the next bus
    engine::Ref<Bus> busInGame_;
    engine::Ref<Bus> busInQueue_;
    std::vector<engine::Ref<ChangeSignMaterial>> signsToChangeMaterial_;
    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Sound::ISoundAPI> soundAPI_;
};
