/*
 * Holds a queue of waiting passengers and releases them one at a time onto the cell in front.
 * InitConfig fills the queue, and each AddCharacterToSlot call takes the first one if the front
 * cell is free, creates it at the tunnel and starts its entry motion. The label is refreshed after
 * each change to the queue.
 */
#include "board/tunnel.hpp"

#include <string>

#include "engine/scene.hpp"
#include "engine/tween.hpp"

using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

void Tunnel::InitConfig(Slot* slot, const std::vector<CharacterPrefab>& templates) {
    slotToPlaceCharacters = slot;
    charactersInTunnel.clear();
    charactersConfigInTunnel.clear();
    const auto& entries = cellConfig.passengers;
    // Template i belongs to entry i. A missing template drops its entry too, so the two lists stay
    // paired: with three entries and no second template, the first and third remain, side by side
    // in both lists.
    for (std::size_t i = 0; i < entries.size() && i < templates.size(); ++i) {
        if (!templates[i]) continue;
        charactersInTunnel.push_back(templates[i]);
        charactersConfigInTunnel.push_back(entries[i]);
    }
    ShowCount();
}

Character* Tunnel::AddCharacterToSlot() {
    Slot* front = slotToPlaceCharacters.Get();
    if (front == nullptr || charactersInTunnel.empty() || front->CharacterInTop() != nullptr) return nullptr;
    // Both are copied out, because the erase calls below destroy the originals.
    const CharacterPrefab characterPrefab = charactersInTunnel.front();
    const PassengerConfig entry = charactersConfigInTunnel.front();
    charactersInTunnel.erase(charactersInTunnel.begin());
    charactersConfigInTunnel.erase(charactersConfigInTunnel.begin());
    Character* character = MoveCharacterFromTunnelToSlot(characterPrefab, entry);
    ShowCount();
    return character;
}

Character* Tunnel::MoveCharacterFromTunnelToSlot(const CharacterPrefab& characterPrefab, const PassengerConfig& entry) {
    Slot* front = slotToPlaceCharacters.Get();
    if (front == nullptr) return nullptr;
    Character* character = scene().Instantiate(characterPrefab, nullptr);
    if (character == nullptr) return nullptr;
    engine::Node& body = character->node();
    const engine::Vec3 from = GetWorldPosition();
    const engine::Vec3 to = front->GetWorldPosition();
    body.SetPosition(from);
    // Starts at zero size, so the passenger seems to grow out of the tunnel while it moves.
    body.SetLocalScale(engine::Vec3(0.0f));
    character->InitConfig(entry);
    // Faces the way it walks; the scale tween's completion turns it back to zero rotation.
    body.SetRotation(engine::LookRotation(to - from));
    // The passenger stands on the front cell from now on: it blocks routes and can be
    // tapped before its entry motion has finished.
    front->SetCharacterInTop(character);
    auto& tweens = scene().tweens();
    tweens.MoveTo(body, to, 0.6f).SetEase(engine::Ease::OutCubic);
    engine::Node* grown = &body;  // the scale tween dies with the node, so this stays valid
    // This tween runs 0.5 against 0.6 for the move, so the turn back happens just before the
    // passenger arrives.
    tweens.ScaleTo(body, engine::Vec3(1.0f), 0.5f).SetEase(engine::Ease::OutBack).OnComplete([grown] {
        grown->SetEulerAngles(engine::Vec3(0.0f));
    });
    return character;
}

engine::Vec3 Tunnel::ModelRotation(RotationEnum direction) {
    switch (direction) {
        case RotationEnum::Up: return {0.0f, 180.0f, 0.0f};
        case RotationEnum::Right: return {0.0f, 270.0f, 0.0f};
        case RotationEnum::Left: return {0.0f, 90.0f, 0.0f};
        // Down shares the zero rotation with None and any unknown value.
        default: return {0.0f, 0.0f, 0.0f};
    }
}

void Tunnel::ShowCount() {
    if (auto* label = textCharactersLeft.Get()) label->SetText(std::to_string(charactersInTunnel.size()));
}
