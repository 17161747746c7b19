/*
 * Reports the course of a boss level as "boss" events and returns the boss popups as nodes for the
 * caller. The host's events give start, resume, win and loss, while the boss mediator gives the
 * offer. A flag shared between level starts tells when an ordinary level has taken the place of a
 * boss.
 */
#include "tools/sim/host_events.hpp"

#include <memory>
#include <utility>

#include "game/boss/boss_mediator.hpp"
#include "game/host/level_host.hpp"

namespace kerbside_sim {

namespace {

using Json = nlohmann::ordered_json;
using Game::Scripts::Gameplay::PlayedLevel;
using Game::Scripts::Gameplay::PlayedLevelKind;
using Game::Scripts::Gameplay::GameElements::LevelFailReason;

// What a boss level has left: its moves and its clock.
Json Left(const scene_content::GameplayScene& game) {
    // Both members are present every time, with null where there is no move count or no timer. The
    // cast drops fractions, so 12.9 seconds left becomes 12.
    Json fields = Json::object();
    const auto moves = game.host->MovesLeft();
    fields["moves"] = moves ? Json(*moves) : Json();
    const BossTimer* timer = game.boss ? game.boss->bossTimer.Get() : nullptr;
    fields["time"] = timer ? Json(static_cast<int>(timer->TimeLeft())) : Json();
    return fields;
}

}  // namespace

std::vector<engine::Ref<engine::Node>> ObserveHostAndBoss(const scene_content::GameplayScene& game,
                                                          ReportFunction report) {
    // The host is dereferenced without a test, so the scene must have one. Some handlers below
    // keep a reference to the scene, which must outlive them; the report function is copied.
    auto& host = *game.host;
    // A boss was on the board: the next start of an ordinary level ends it.
    auto bossOnBoard = std::make_shared<bool>(false);
    host.OnLevelStarted.Subscribe([report, bossOnBoard](const PlayedLevel& level) {
        // Two boss starts in a row give two "started" events; the ordinary level after them gives
        // a single "ended", and further ordinary levels give none.
        if (level.kind == PlayedLevelKind::Boss) {
            *bossOnBoard = true;
            report("boss", {{"state", "started"},
                            {"level", level.levelFile},
                            {"moves", level.moveLimit.value_or(0)},
                            {"time", level.clockSeconds.value_or(0)}});
        } else if (*bossOnBoard) {
            *bossOnBoard = false;
            report("boss", {{"state", "ended"}});
        }
    });
    host.OnLevelResumed.Subscribe([report, &game](const PlayedLevel& level) {
        // Resumes of other kinds of level are ignored, as are their wins and losses below.
        if (level.kind != PlayedLevelKind::Boss) return;
        Json fields{{"state", "resumed"}};
        fields.update(Left(game));
        report("boss", std::move(fields));
    });
    host.OnLevelWon.Subscribe([report, &game](const PlayedLevel& level) {
        if (level.kind != PlayedLevelKind::Boss) return;
        Json fields{{"state", "won"}};
        fields.update(Left(game));
        report("boss", std::move(fields));
    });
    host.OnLevelLost.Subscribe([report, &game](const PlayedLevel& level, LevelFailReason reason) {
        if (level.kind != PlayedLevelKind::Boss) return;
        Json fields{{"state", "lost"}, {"reason", LevelFailReasonName(reason)}};
        fields.update(Left(game));
        report("boss", std::move(fields));
    });

    std::vector<engine::Ref<engine::Node>> popups;
    Game::Scripts::Boss::BossMediator* boss = game.boss.Get();
    // The host's handlers are already in place here, so without a mediator only the offer event
    // and the popups are lost.
    if (!boss) return popups;
    boss->OnOfferShown.Subscribe([report](const Game::Scripts::Boss::BossValues& entry) {
        report("boss", {{"state", "offered"}, {"level", entry.levelID}, {"reward", entry.reward}});
    });
    for (engine::Component* view :
         std::initializer_list<engine::Component*>{boss->bossOfferPopupView.Get(), boss->bossWinView.Get(),
                                                   boss->bossLoseView.Get(), boss->bossLoseTimeView.Get(),
                                                   boss->bossLoseMovesView.Get()}) {
        // A view that is not set is skipped, so the result may hold fewer than five nodes.
        if (view) popups.emplace_back(&view->node());
    }
    return popups;
}

}  // namespace kerbside_sim
