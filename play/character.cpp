/*
 * Moves one passenger through paths, waiting slots, the queue and a bus seat, and keeps its look
 * in step with whether it may move and is still secret. InitConfig sets the reserved and secret
 * state; SetCharacterOnOff then switches between the movable, blocked and secret looks, with look_
 * remembering the last one applied. Most moves are tweens built by MoveTo with an arrival step
 * attached, whereas MoveAlongPath is a coroutine that advances frame by frame. The node carries
 * the position, the model the facing, scale and sway.
 */
#include "play/character.hpp"

#include <utility>

#include "engine/scene.hpp"
#include "play/slot_bus.hpp"
#include "play/slot_queue.hpp"
#include "play/slot_waiting.hpp"

namespace {

constexpr float kTurnDuration = 0.2f;
constexpr float kArrivalDistance = 0.1f;
constexpr float kBlockedScale = 0.97f;
constexpr float kAngryEmojiSeconds = 0.6f;
constexpr float kShakeAngle = 15.0f;

engine::Quat AboutVertical(float degrees) { return engine::FromEulerDegrees(engine::Vec3(0.0f, degrees, 0.0f)); }
// A lean to the side, about the axis towards the exits.
engine::Quat Sideways(float degrees) { return engine::FromEulerDegrees(engine::Vec3(0.0f, 0.0f, degrees)); }

}  // namespace

void Character::Start() { PlayAnimation(CharacterAnimationType::Idle); }

void Character::InitConfig(const Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig& passengerConfig) {
    isReserved = passengerConfig.isReserved;
    // Kept for the comparison at the end, so that OnSecretChanged is raised only on a real change;
    // going from secret to secret raises nothing.
    const bool wasSecret = isSecret_;
    isSecret_ = passengerConfig.isSecret;
    // Unknown equals none of the looks SetCharacterOnOff can ask for, so its next call applies
    // everything even if the passenger was in that look before.
    look_ = Look::Unknown;
    if (isReserved) Show(holderReserved, true);
    // Has to follow the reserved step: a passenger that is both reserved and secret gets its
    // reserved marker hidden again, until the reveal in SetCharacterOnOff shows it.
    if (isSecret_) {
        Show(holderReserved, false);
        Show(holderSecret, true);
        SetBodyMaterial(materialSecret);
        Show(stroke, false);
        Show(strokeHighlight, false);
    }
    if (isSecret_ != wasSecret) OnSecretChanged();
}

// The path is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first suspension.
engine::Routine Character::MoveAlongPath(std::vector<engine::Vec3> path,
                                         std::function<void(Character*)> onReachedExit) {
    PlayAnimation(CharacterAnimationType::Running);
    for (const engine::Vec3& point : path) {
        if (model) {
            // Each turn starts from the body's current rotation, so turns may overlap.
            const engine::Quat look = engine::LookRotation(point - model->position());
            scene().tweens().RotateTo(*model, look, kTurnDuration);
        }
        while (glm::distance(node().position(), point) > kArrivalDistance) {
            // Scaled by frame time to keep the speed independent of the frame rate: at a moveSpeed
            // of 5, a frame of 0.02 s advances by 0.1.
            const float step = moveSpeed * scene().clock().deltaTime();
            node().SetPosition(engine::MoveTowards(node().position(), point, step));
            co_await engine::NextFrame{};
        }
        // The loop stops up to 0.1 short, and snapping to the point keeps that gap from carrying
        // over into the next leg.
        node().SetPosition(point);
    }
    // An empty path gets here at once and still reports. No idle is played, so the running
    // animation continues until something else replaces it.
    if (onReachedExit) onReachedExit(this);
}

void Character::MoveToSlot(SlotWaiting* slot, std::function<void()> onFinish) {
    // A null slot returns without calling onFinish.
    if (!slot) return;
    PlayAnimation(CharacterAnimationType::Running);
    MoveTo(slot->node().position(), 0.35f, true).OnComplete([this, onFinish = std::move(onFinish)] {
        // Runs before the facing is reset and Idle is played, so an animation started inside
        // onFinish is replaced straight away.
        if (onFinish) onFinish();
        if (model) model->SetRotation(engine::kIdentity);
        PlayAnimation(CharacterAnimationType::Idle);
    });
}

void Character::MoveToSlotQueue(SlotQueue* slotQueue, float delay) {
    if (!slotQueue) return;
    // The previous queue move is dropped without its arrival step.
    queueMove_.Kill();
    // The walk animation begins now, even though the move itself waits for the delay.
    PlayAnimation(CharacterAnimationType::Walking);
    // Keeping the handle lets the next shift, or KillTweens, stop this one before it arrives.
    queueMove_ = MoveTo(slotQueue->node().position(), 0.25f, false)
                     .SetDelay(delay)
                     .OnComplete([this] { PlayAnimation(CharacterAnimationType::Idle); });
}

void Character::ReturnToSlotQueue(SlotQueue* slotQueue) {
    if (!slotQueue) return;
    PlayAnimation(CharacterAnimationType::Running);
    MoveTo(slotQueue->node().position(), 0.35f, true).OnComplete([this] {
        if (model) model->SetRotation(engine::kIdentity);
        PlayAnimation(CharacterAnimationType::Idle);
    });
}

void Character::MoveToSlotQueueFromEnd(SlotQueue* slotQueue, float delay) {
    if (!slotQueue) return;
    PlayAnimation(CharacterAnimationType::Walking);
    MoveTo(slotQueue->node().position(), 0.4f, false).SetDelay(delay).OnComplete([this] {
        PlayAnimation(CharacterAnimationType::Idle);
    });
}

void Character::MoveToSlotBus(const engine::Vec3& entryPosition, SlotBus* slotBus,
                              std::function<void()> endCallback) {
    PlayAnimation(CharacterAnimationType::Running);
    // The seat is held as a checked reference. If it is null on arrival, SitOnSlotBus does
    // nothing, but endCallback still runs so the caller is not left waiting.
    MoveTo(entryPosition, 0.5f, true)
        .OnComplete([this, seat = engine::Ref<SlotBus>(slotBus), endCallback = std::move(endCallback)] {
            SitOnSlotBus(seat.Get());
            if (endCallback) endCallback();
        });
}

void Character::MoveToPositionExit(const engine::Vec3& position) {
    if (model) model->SetLocalRotation(AboutVertical(180.0f));
    PlayAnimation(CharacterAnimationType::Running);
    // The passenger is destroyed on arrival, so no one may use it through a plain pointer after
    // this move.
    MoveTo(position, 0.25f, false).OnComplete([this] { scene().Destroy(node()); });
}

void Character::SitOnSlotBus(SlotBus* slotBus) {
    if (!slotBus) return;
    if (feelSit) feelSit->Play();
    node().SetPosition(slotBus->node().position());
    if (model) model->SetRotation(slotBus->node().rotation());
    // A child of the seat rides with the bus.
    node().SetParent(&slotBus->node(), true);
    slotBus->SetChairMaterialAndFXExplosion();
    PlayAnimation(CharacterAnimationType::Sitting);
}

void Character::SetCharacterOnOff(bool isOn) {
    // Movable wins over secret, since opening a way out is what reveals the passenger; only a
    // blocked one is shown as secret.
    const Look wanted = isOn ? Look::Movable : isSecret_ ? Look::Secret : Look::Blocked;
    // Makes repeated calls with the same state cheap, and keeps materials and outlines from being
    // set again each time.
    if (wanted == look_) return;
    look_ = wanted;
    if (isOn) {
        SetBodyMaterial(materialOn);
        SetBodyScale(1.0f);
        canMove_ = true;
        ShowStroke(true);
        if (isSecret_) {
            // Revealed for good the first time a way out opens.
            Show(holderSecret, false);
            if (feelSecretOff) feelSecretOff->Play();
            // Cleared before the event, so listeners see the revealed state. If the passenger is
            // blocked again later, it gets the Blocked look, not the Secret one.
            isSecret_ = false;
            if (isReserved) Show(holderReserved, true);
            OnSecretChanged();
        }
        return;
    }
    if (isSecret_) {
        SetBodyMaterial(materialSecret);
        // A secret passenger shows neither outline. ShowStroke will not do here, because it hides
        // one and shows the other.
        Show(stroke, false);
        Show(strokeHighlight, false);
    } else {
        SetBodyMaterial(materialOff);
        ShowStroke(false);
    }
    SetBodyScale(kBlockedScale);
    canMove_ = false;
}

void Character::SetStroke(bool isStroke) {
    ShowStroke(isStroke);
    // The outline no longer matches the recorded look, so the record is dropped and the next
    // SetCharacterOnOff sets the outline again, even for an unchanged state.
    look_ = Look::Unknown;
}

void Character::ShowStroke(bool isStroke) {
    Show(strokeHighlight, isStroke);
    Show(stroke, !isStroke);
}

void Character::PlayAnimation(CharacterAnimationType type) {
    if (!anim) return;
    engine::Random& random = scene().random();
    switch (type) {
        case CharacterAnimationType::Idle: {
            // A random start keeps idle passengers out of step.
            const char* state = random.Range(0, 2) == 0 ? "Idle 1" : "Idle 2";
            anim->Play(state, 0, random.Range(0.0f, 1.0f));
            break;
        }
        case CharacterAnimationType::Sitting:
            anim->Play("Sitting 3");
            break;
        case CharacterAnimationType::Running:
            anim->Play(random.Range(0, 2) == 0 ? "Running 1" : "Running 2");
            break;
        case CharacterAnimationType::Walking:
            anim->Play("Walking");
            break;
        case CharacterAnimationType::None:
            break;
    }
}

void Character::KillTweens() {
    // A path walk is a coroutine, not a tween, so killing tweens alone would leave one running on
    // this node. A walk stopped here does not reach its onReachedExit call.
    scene().StopRoutines(node());
    PlayAnimation(CharacterAnimationType::Idle);
    queueMove_.Kill();
    scene().tweens().KillTarget(node());
}

void Character::PlayAngryEmoji() {
    if (!angryEmoji) return;
    angryEmoji->node().SetActive(true);
    angryEmoji->SetTrigger("Angry");
    // An earlier call's hide also hides a sign started by a later one.
    scene().tweens().DelayedCall(
        kAngryEmojiSeconds,
        [emoji = angryEmoji] {
            // The emoji reference is copied into the callback and tested again, since it may be
            // gone after the 0.6 s.
            if (emoji) emoji->node().SetActive(false);
        },
        &node());
}

void Character::RotateLeftAndRight() {
    if (!model) return;
    // The lean goes from 0 to 15, -15, 15 and back to 0 degrees. The outer steps cover 15 degrees
    // in 0.075 s and the inner ones 30 in 0.15 s, so the average speed stays at 200 degrees per
    // second; the whole sway takes 0.45 s.
    engine::Tweens& tweens = scene().tweens();
    // The body sways side to side about its feet: a turn about the vertical axis would not
    // show on a round body.
    tweens.Sequence(*model)
        .Append(tweens.RotateLocalTo(*model, Sideways(kShakeAngle), 0.075f))
        .Append(tweens.RotateLocalTo(*model, Sideways(-kShakeAngle), 0.15f))
        .Append(tweens.RotateLocalTo(*model, Sideways(kShakeAngle), 0.15f))
        .Append(tweens.RotateLocalTo(*model, Sideways(0.0f), 0.075f));
}

engine::TweenHandle Character::MoveTo(const engine::Vec3& target, float duration, bool faceTarget) {
    engine::TweenHandle move = scene().tweens().MoveTo(node(), target, duration);
    // The facing is worked out anew on each update because the node keeps moving. The target is
    // copied, as the caller's vector may no longer exist by then.
    if (faceTarget) move.OnUpdate([this, target] { FaceTowards(target); });
    return move;
}

void Character::FaceTowards(const engine::Vec3& target) {
    if (model) model->SetRotation(engine::LookRotation(target - node().position()));
}

void Character::SetBodyMaterial(const engine::Material& material) {
    if (meshRenderer) meshRenderer->SetMaterial(material);
}

void Character::SetBodyScale(float scale) {
    if (model) model->SetLocalScale(engine::Vec3(scale));
}

void Character::Show(const engine::Ref<engine::Node>& node, bool visible) {
    // Parts that are not assigned are skipped, so callers need not test them first.
    if (node) node->SetActive(visible);
}
