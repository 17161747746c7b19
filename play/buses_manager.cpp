/*
 * Runs a level's buses from creation through arrival and waiting to departure. AddBusPrefabToList
 * is called for each bus before InitConfig, which builds them all and takes the first two off the
 * line as current and next. MoveBuses sends the current bus away and shifts the line up by one.
 * These roles change at once, while the tweens that move the buses finish later. ResetBuses must
 * run before another level's buses are added, or InitConfig would build the old entries again.
 */
#include "play/buses_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace {

constexpr float kArriveAtStart = 1.0f;
constexpr float kArriveAfterDeparture = 1.1f;
constexpr float kToQueue = 1.5f;
constexpr float kToExit = 1.0f;
// Both stop delays count from the start of the drive and are shorter than it, so the stop
// animation begins while the bus is still rolling: 0.75 s into a drive of 1.0 or 1.1 s, and 0.65 s
// into one of 1.5 s.
constexpr float kStopAtDoor = 0.75f;
constexpr float kStopAtQueue = 0.65f;
constexpr float kIdleAfterArrival = 0.5f;

// Caps the value before the cast: 4,000,000,000 becomes 2,147,483,647 instead of a negative
// number, and Bus::InitConfig then clamps it to the seats.
int ToCount(uint32_t value) {
    return static_cast<int>(std::min<uint32_t>(value, static_cast<uint32_t>(std::numeric_limits<int>::max())));
}

}  // namespace

void BusesManager::AddBusPrefabToList(const BusPrefab& busPrefab,
                                      const Tallowin::Library::LevelBasedGameplay::Config::BusConfig& busConfig) {
    // Both lists must grow together, because InitConfig pairs template and config by index.
    busesConfig_.push_back(busConfig);
    buses_.push_back(busPrefab);
}

void BusesManager::InitConfig() {
    soundAPI_ = Tallowin::Library::DI::ServiceRef<Tallowin::Library::Sound::ISoundAPI>(
        &Tallowin::Library::DI::ServiceLocator::Get<Tallowin::Library::Sound::ISoundAPI>());

    const engine::Vec3 creation = PositionOf(instantiatePosition);
    for (std::size_t i = 0; i < buses_.size(); ++i) {
        Bus* bus = buses_[i].Instantiate(scene(), nullptr);
        if (!bus) {
            engine::Log::Error(fmt::format("Bus template \"{}\" built no bus; bus entry {} skipped", buses_[i].name, i));
            continue;
        }
        bus->node().SetPosition(creation);
        bus->node().SetRotation(engine::kIdentity);
        bus->InitConfig(ToCount(busesConfig_[i].reservedCount), entryDoorsPosition.Get());
        listBusesInGame_.push_back(bus);
        // listBusesInGame_ is used up as the line advances; this list keeps the departed buses
        // too, so that ResetBuses can destroy them.
        busesInstantiated_.push_back(bus);
    }

    signsToChangeMaterial_.clear();
    for (ChangeSignMaterial* sign : scene().FindObjectsOfType<ChangeSignMaterial>()) signsToChangeMaterial_.push_back(sign);

    busInGame_.Reset();
    busInQueue_.Reset();
    // A level without buses leaves the signs as they are and both roles empty.
    if (listBusesInGame_.empty()) return;
    busInGame_ = listBusesInGame_.front();
    listBusesInGame_.erase(listBusesInGame_.begin());
    if (!listBusesInGame_.empty()) {
        busInQueue_ = listBusesInGame_.front();
        listBusesInGame_.erase(listBusesInGame_.begin());
    }

    // The first bus gives the signs its colour straight away, which is why its drive below passes
    // false.
    ChangeSigns();
    Bus& current = *busInGame_;
    current.PlayAnimation(BusAnimationType::Start);
    current.PlayFlagAnimation(FlagAnimationType::Start);
    DriveToDoor(current, kArriveAtStart, false);
    if (Bus* next = busInQueue_.Get()) {
        next->PlayAnimation(BusAnimationType::Start);
        next->PlayFlagAnimation(FlagAnimationType::Start);
        DriveToQueue(*next);
    }
}

void BusesManager::MoveBuses() {
    Bus* leaving = busInGame_.Get();
    if (!leaving) return;
    // The full bus keeps its seated passengers and stays at the exit point until reset.
    leaving->PlayAnimation(BusAnimationType::Start);
    leaving->PlayFlagAnimation(FlagAnimationType::Start);
    scene().tweens().MoveTo(leaving->node(), PositionOf(exitPosition), kToExit);
    if (soundAPI_) soundAPI_->PlaySFX(Tallowin::Library::Sound::SoundType::BusLeave, 1.0f);
    // Raised while busInGame_ still refers to the departing bus, so a listener that reads
    // BusInGame gets the same one.
    OnBusLeft(*leaving);

    if (!busInQueue_) {
        // The departed bus stays current and full, so later arrivals park; the signs no
        // longer show its colour.
        engine::Log::Info("Level Completed: No more buses in queue");
        for (const auto& sign : signsToChangeMaterial_)
            if (sign) sign->ChangeMaterial(materialNoBus);
        return;
    }
    // From here BusInGame returns the new bus, although it needs 1.1 s to reach the door and the
    // signs keep the old colour until then.
    busInGame_ = busInQueue_;
    Bus& current = *busInGame_;
    current.PlayAnimation(BusAnimationType::Start);
    current.PlayFlagAnimation(FlagAnimationType::Start);
    DriveToDoor(current, kArriveAfterDeparture, true);

    busInQueue_.Reset();
    // With A at the door, B waiting and C, D in line, B is now current, C becomes next and D stays
    // in line. With the line used up, the waiting place stays empty and the next departure takes
    // the last-bus branch above.
    if (listBusesInGame_.empty()) return;
    busInQueue_ = listBusesInGame_.front();
    listBusesInGame_.erase(listBusesInGame_.begin());
    // A bus that moves up plays no start of its own.
    if (Bus* next = busInQueue_.Get()) DriveToQueue(*next);
}

void BusesManager::ChangeSigns() {
    if (!busInGame_) return;
    const engine::Material& material = GetMaterialByColor(busInGame_->ColorType());
    for (const auto& sign : signsToChangeMaterial_)
        if (sign) sign->ChangeMaterial(material);
}

// The cases depend on the order of materialsBus, so the two must change together. The result
// refers into that array and is valid only while this manager exists.
const engine::Material& BusesManager::GetMaterialByColor(ColorEnum color) const {
    switch (color) {
        case ColorEnum::LightBlue: return materialsBus[1];
        case ColorEnum::Purple: return materialsBus[2];
        case ColorEnum::Red: return materialsBus[3];
        case ColorEnum::Orange: return materialsBus[4];
        case ColorEnum::Blue: return materialsBus[5];
        case ColorEnum::Pink: return materialsBus[6];
        case ColorEnum::Cyan: return materialsBus[7];
        case ColorEnum::Yellow: return materialsBus[8];
        case ColorEnum::White: return materialsBus[9];
        default: return materialsBus[0];  // Green, and anything outside the colours
    }
}

void BusesManager::ResetBuses() {
    for (const auto& bus : busesInstantiated_) {
        if (!bus) continue;
        // The arrival callback of DriveToDoor holds the bus by plain reference, so its move has to
        // be killed before the bus is destroyed.
        bus->KillTweens();
        scene().Destroy(bus->node());
    }
    busesConfig_.clear();
    busesInstantiated_.clear();
    buses_.clear();
    listBusesInGame_.clear();
    busInGame_.Reset();
    busInQueue_.Reset();
}

void BusesManager::KillBusesTweens() {
    // With no current bus, MoveBuses and ChangeSigns return at once. The buses themselves remain,
    // so ResetBuses is still needed to remove them.
    busInGame_.Reset();
    busInQueue_.Reset();
    for (const auto& bus : busesInstantiated_)
        if (bus) bus->KillTweens();
}

void BusesManager::DriveToDoor(Bus& bus, float duration, bool changeSignsOnArrival) {
    bus.PlayAnimation(BusAnimationType::Stop, kStopAtDoor);
    bus.PlayFlagAnimation(FlagAnimationType::Stop, kStopAtDoor);
    scene()
        .tweens()
        .MoveTo(bus.node(), PositionOf(gamePosition), duration)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self = engine::Ref<BusesManager>(this), &bus, changeSignsOnArrival] {
            bus.PlayAnimation(BusAnimationType::Idle, kIdleAfterArrival);
            bus.PlayFlagAnimation(FlagAnimationType::Idle, kIdleAfterArrival);
            if (!self) return;
            // Done before the event, so listeners find the signs already changed.
            if (changeSignsOnArrival) self->ChangeSigns();
            self->OnBusArrived(bus);
        });
}

// There is no arrival step: a waiting bus is not set to idle and raises no event.
void BusesManager::DriveToQueue(Bus& bus) {
    bus.PlayAnimation(BusAnimationType::Stop, kStopAtQueue);
    bus.PlayFlagAnimation(FlagAnimationType::Stop, kStopAtQueue);
    scene()
        .tweens()
        .MoveTo(bus.node(), PositionOf(queuePosition), kToQueue)
        .SetEase(engine::Ease::OutCubic);
}

engine::Vec3 BusesManager::PositionOf(const engine::Ref<engine::Node>& point) const {
    // A scene point left unset falls back to the manager's own position.
    return point ? point->position() : node().position();
}
