#pragma once
// One passenger: its colour and marks, its movable or blocked look, and every motion it
// makes on its way from a board cell to a bus seat (or to a waiting slot first).
#include <cstdint>
#include <functional>
#include <vector>

#include "board/level_config.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/look.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/routine.hpp"
#include "engine/tween.hpp"

class SlotBus;
class SlotQueue;
class SlotWaiting;

enum class CharacterAnimationType : int32_t {
    None = 0,
    Idle = 1,
    Sitting = 2,
    Running = 3,
    Walking = 4,
};

class Character final : public engine::Component {
public:
    // ---- set with the template
    ColorEnum colorType = ColorEnum::None;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Node> stroke;           // plain outline
    engine::Ref<engine::Node> strokeHighlight;  // outline while the passenger can move
    engine::Ref<engine::Effect> feelSit;
    engine::Ref<engine::MeshRenderer> meshRenderer;  // the body
    engine::Ref<engine::Node> model;                 // turned and scaled apart from the position
    engine::Material materialOn;
    engine::Material materialOff;
    engine::Material materialSecret;
    engine::Ref<engine::Node> holderReserved;
    engine::Ref<engine::Node> holderSecret;
    engine::Ref<engine::Effect> feelSecretOff;  // optional
    engine::Ref<engine::Animator> angryEmoji;   // its node is hidden except while it plays
    float moveSpeed = 11.5f;                    // along a path, world units per second

    // A reserved passenger may only take a reserved bus seat.
    bool isReserved = false;

    // Raised when the colour is hidden by the level entry or revealed for good.
    engine::Event<> OnSecretChanged;

    bool CanMove() const { return canMove_; }
    ColorEnum ColorType() const { return colorType; }
    bool IsSecret() const { return isSecret_; }

    void Start() override;

    // Takes the reserved and secret marks of a level entry.
    void InitConfig(const Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig& passengerConfig);

    // The walk to the exit row, one step per frame; start it on this passenger's node
    // (scene.StartRoutine(character.node(), character.MoveAlongPath(...))) so that
    // KillTweens stops it. An empty path calls back at once.
    engine::Routine MoveAlongPath(std::vector<engine::Vec3> path, std::function<void(Character*)> onReachedExit);

    void MoveToSlot(SlotWaiting* slot, std::function<void()> onFinish);
    void MoveToSlotQueue(SlotQueue* slotQueue, float delay);
    void ReturnToSlotQueue(SlotQueue* slotQueue);
    void MoveToSlotQueueFromEnd(SlotQueue* slotQueue, float delay);
    // Runs to the bus door, then sits on the seat and calls back.
    void MoveToSlotBus(const engine::Vec3& entryPosition, SlotBus* slotBus, std::function<void()> endCallback);
    // Runs off and is destroyed on arrival.
    void MoveToPositionExit(const engine::Vec3& position);
    void SitOnSlotBus(SlotBus* slotBus);

    // Movable (true) or blocked look; the first movable call reveals a secret passenger.
    // A call that would give the look the passenger already has changes nothing.
    void SetCharacterOnOff(bool isOn);
    void SetStroke(bool isStroke);
    void PlayAnimation(CharacterAnimationType type);

    // Stops the path walk and every timed move of the passenger; none completes.
    void KillTweens();

    // Refusals when a blocked passenger is tapped.
    void PlayAngryEmoji();
    void RotateLeftAndRight();

private:
    // A linear timed move of the passenger's position; with faceTarget the body looks
    // towards the target every frame.
    engine::TweenHandle MoveTo(const engine::Vec3& target, float duration, bool faceTarget);
    void FaceTowards(const engine::Vec3& target);
    void SetBodyMaterial(const engine::Material& material);
    void SetBodyScale(float scale);
    static void Show(const engine::Ref<engine::Node>& node, bool visible);
    void ShowStroke(bool isStroke);

    // The look SetCharacterOnOff gave last. The board refreshes every standing passenger
    // after each move, and most keep their look; anything else that changes the outlines
    // or the marks makes it Unknown, so the next refresh applies the look in full.
    enum class Look { Unknown, Movable, Blocked, Secret };
    Look look_ = Look::Unknown;
    bool isSecret_ = false;
    bool canMove_ = true;
    engine::TweenHandle queueMove_;
};

// One passenger template per colour; the created passenger takes its colour from it.
struct CharacterPrefab : engine::Prefab<Character> {
    ColorEnum colorType = ColorEnum::None;
    ColorEnum ColorType() const { return colorType; }
};
