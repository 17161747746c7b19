#pragma once
// The simulator's view of the cosmetics shop: "shop" events for what the shop does (opened,
// closed, a tab opened, an item selected, and what a tap on an item did) and "popup"
// events when the shop's holder is shown or hidden.
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/node.hpp"
#include "engine/object.hpp"
#include "game/shop/shop_button_item.hpp"
#include "game/shop/shop_controller.hpp"

namespace kerbside_sim {

class ShopEvents {
public:
    using Report = std::function<void(const char* event, nlohmann::ordered_json fields)>;

    ShopEvents(Game::Scripts::Shop::ShopController* controller, Report report);

    // What an item button was before a click on it; none for any other node.
    struct ItemTap {
        engine::Ref<Game::Scripts::Shop::ShopButtonItem> button;
        bool wasUnlocked = false;
        bool wasSelected = false;
    };
    std::optional<ItemTap> BeforeClick(const engine::Node& node) const;
    // Reports what the tap did: "bought", or why nothing changed.
    void AfterClick(const ItemTap& tap) const;
    // Reports the holder shown or hidden since the last frame.
    void PollAfterFrame();
    bool IsOpen() const { return shown_; }

private:
    engine::Ref<Game::Scripts::Shop::ShopController> controller_;
    Report report_;
    bool shown_ = false;
};

}  // namespace kerbside_sim
