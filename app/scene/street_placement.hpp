#pragma once
// Where the street stands for the board being built: the waiting row, the bus line's
// points and its signs, and the sky behind them. A board grows towards the street by half
// a cell a row, so one deeper than kRowsBeforeTheStreet would reach under the waiting row:
// for such a board the street moves back by as much as the board grows. And the higher cameras of larger
// boards see more of the road, so the buses wait to come in, and drive off to, points
// farther out, out of sight of the widest screen the game frames (21:9 in landscape).
//
// It places the street between the board's teardown and its next build: it stands in for
// the level flow that hands the gameplay coordinator each level's record, and places the
// street for that record before passing it on.
#include <vector>

#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "play/level_flow.hpp"

namespace scene_content {

class StreetPlacement final : public engine::Component, public ILevelFlow {
public:
    using LevelConfig = Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

    // The deepest board the street leaves where it was built.
    static constexpr int kRowsBeforeTheStreet = 10;

    // How far back the street moves for a board of `rows` rows, along +z.
    static float StreetShift(int rows);
    // How far from the middle of the road the buses wait and leave, for a board whose larger
    // side is `size` cells.
    static float OutOfSightX(int size);

    // `flow` decides the levels; `street` are the holders that move back together (the bus
    // line with its points and signs, the waiting row, the sky); `busCreated` and `busGone`
    // are where the buses wait to come in and where a full bus drives off to. Each stays
    // where the scene built it until a board needs otherwise.
    StreetPlacement(ILevelFlow& flow, const std::vector<engine::Node*>& street, engine::Node& busCreated,
                    engine::Node& busGone);

    const LevelConfig& BeginLevel() override;
    bool IsProgressionLevel() const override;
    void LevelWon() override;
    void LevelLost(Game::Scripts::Gameplay::GameElements::LevelFailReason reason) override;

private:
    void PlaceFor(const LevelConfig& level);

    struct Holder {
        engine::Ref<engine::Node> node;
        engine::Vec3 built;  // where the scene built it
    };

    ILevelFlow& flow_;
    std::vector<Holder> street_;
    engine::Ref<engine::Node> busCreated_;
    engine::Ref<engine::Node> busGone_;
};

}  // namespace scene_content
