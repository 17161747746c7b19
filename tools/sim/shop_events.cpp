/*
 * Turns the shop's signals and state into report events. The constructor subscribes once to
 * opening, closing, tabs and selections, while PollAfterFrame compares the open state with the
 * last one it saw. A tap on an item takes two calls around the click: BeforeClick notes how the
 * button stood, and AfterClick compares that with how it stands now.
 */
#include "tools/sim/shop_events.hpp"

#include <string>
#include <utility>

#include "game/shop/shop_actions.hpp"

namespace kerbside_sim {

namespace {

namespace Shop = Game::Scripts::Shop;

const char* TabName(Shop::ShopItemType tab) {
    switch (tab) {
        case Shop::ShopItemType::SKINS: return "skins";
        case Shop::ShopItemType::ACCESORIES: return "accessories";
        case Shop::ShopItemType::BACKGROUNDS: return "backgrounds";
    }
    return "unknown";
}

}  // namespace

ShopEvents::ShopEvents(Shop::ShopController* controller, Report report)
    : controller_(controller), report_(std::move(report)) {
    Shop::ShopActions* actions = Shop::ShopActions::Instance();
    // Without the actions object nothing is subscribed, but item taps and the popup poll still
    // report.
    if (!actions) return;
    actions->OnShopOpened.Subscribe([this] { report_("shop", {{"action", "opened"}}); });
    actions->OnShopClosed.Subscribe([this] { report_("shop", {{"action", "closed"}}); });
    actions->OnShopTabClicked.Subscribe(
        [this](Shop::ShopItemType tab) { report_("shop", {{"action", "tab"}, {"tab", TabName(tab)}}); });
    actions->OnShopElementSelected.Subscribe([this](Shop::ShopButtonItem& button, Shop::ShopItemType tab) {
        report_("shop", {{"action", "selected"}, {"item", button.KeyName()}, {"tab", TabName(tab)}});
    });
}

std::optional<ShopEvents::ItemTap> ShopEvents::BeforeClick(const engine::Node& node) const {
    auto* button = node.GetComponent<Shop::ShopButtonItem>();
    if (!button) return std::nullopt;
    return ItemTap{button, button->Unlocked(), controller_ && controller_->ItemSelected() == button};
}

void ShopEvents::AfterClick(const ItemTap& tap) const {
    const Shop::ShopButtonItem* button = tap.button.Get();
    // The reference may have become null during the frame of the click; then nothing is reported.
    if (!button) return;
    nlohmann::ordered_json fields{{"action", "tap"}, {"item", button->KeyName()}, {"price", button->Price()}};
    // The order of these tests matters. Locked before and unlocked now means bought, and an item
    // both selected and unlocked reads as already_selected, not owned.
    if (!tap.wasUnlocked && button->Unlocked())
        fields["outcome"] = "bought";
    else if (tap.wasSelected)
        fields["outcome"] = "already_selected";
    else if (tap.wasUnlocked)
        fields["outcome"] = "owned";
    else if (button->UnlockType() == Shop::ItemShopUnlockType::OFFER)
        fields["outcome"] = "offer_locked";
    else
        fields["outcome"] = "cannot_afford";
    report_("shop", std::move(fields));
}

void ShopEvents::PollAfterFrame() {
    const bool shown = controller_ && controller_->IsOpen();
    // Reports changes only, so a shop that stays open for 100 frames gives one "shown".
    if (shown == shown_) return;
    shown_ = shown;
    report_("popup", {{"name", controller_->shopHolder ? controller_->shopHolder->name() : std::string("Shop")},
                      {"state", shown ? "shown" : "hidden"}});
}

}  // namespace kerbside_sim
