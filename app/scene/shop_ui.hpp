#pragma once
// The cosmetics shop in the gameplay scene.
//
// BuildShopButton puts "ShopButton" on the HUD's top bar, left of the settings button.
// BuildShop makes a root "ShopCanvas" (over the HUD, under the progression popups):
//   "Shop"                           the shop's holder, hidden while the shop is closed;
//                                    it dims and blocks the board under it
//     "ShopPanel"
//       "ShopTitle"                  the open tab's title
//       "ShopCloseButton"
//       "ShopTabSkins", "ShopTabAccessories", "ShopTabBackgrounds"   the tab buttons
//       "ShopItems"                  each group's title and grid of item buttons,
//                                    "ShopItem_<key name>" (for example "ShopItem_SKIN_1D")
// and, under "Services", the shop's hub, mediator, offer rules and looks.
#include "engine/look.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/shop/shop_actions.hpp"
#include "game/shop/shop_controller.hpp"
#include "game/shop/shop_mediator.hpp"
#include "game/shop/shop_offer_unlocks.hpp"
#include "game/shop/shop_tabs_controller.hpp"

namespace scene_content {

class ShopLooks;

struct ShopUI {
    Game::Scripts::Shop::ShopController& controller;
    Game::Scripts::Shop::ShopTabsController& tabs;
    Game::Scripts::Shop::ShopOfferUnlocks& offers;
    ShopLooks& looks;
};

// `ground` is the board's floor; the sky is built here, behind the bus road.
ShopUI BuildShop(engine::Scene& scene, engine::Node& services, engine::MeshRenderer* ground);

// The top bar's shop button: it unlocks the offers whose rule is met, then opens the shop.
engine::Button& BuildShopButton(engine::Scene& scene, engine::Node& hud, const ShopUI& shop);

}  // namespace scene_content
