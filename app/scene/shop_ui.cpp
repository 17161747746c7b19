/*
 * Builds the shop's screen and the HUD button that opens it, and wires their components together.
 * BuildShop adds the services, then the canvas with its dimmed holder, panel, tabs and items area.
 * Grids, group titles and item buttons are handed to the tabs controller as templates; each
 * template finds its place from what its parent already holds, so the order in which they are
 * called is the order on screen. Click handlers hold Refs and test them, so they do nothing once
 * their target is gone.
 */
#include "app/scene/shop_ui.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "app/scene/shop_content.hpp"
#include "app/scene/shop_looks.hpp"
#include "app/scene/ui_layout.hpp"
#include "app/scene/ui_palette.hpp"
#include "game/shop/shop_button_item.hpp"

namespace scene_content {

namespace {

namespace Shop = Game::Scripts::Shop;

// The shop screen's layout, in canvas units of the 1080 x 1920 reference.
struct ShopLayout {
    int sortingOrder = 18;  // over the HUD (15), under the progression popups (20)
    // Under the top bar, so the coins stay in sight while shopping.
    engine::Vec2 panelSize{1000.0f, 1600.0f};
    // The panel spans 760 down to -840 on a canvas whose edges lie at 960 and -960, which leaves
    // 200 units above it.
    float panelY = -40.0f;
    float titleY = 730.0f;  // from the panel's middle
    engine::Vec2 closeSize{110.0f, 110.0f};
    float tabsY = 590.0f;
    engine::Vec2 tabSize{300.0f, 110.0f};
    float tabStep = 320.0f;
    float itemsTop = 500.0f;
    engine::Vec2 itemsSize{960.0f, 1160.0f};
    float groupTitleHeight = 70.0f;
    float stackGap = 16.0f;
    // Three cells of 280 and two gaps of 30 make 900, which fits the 960 of the items area; a
    // fourth column would need 1210.
    int columns = 3;
    engine::Vec2 cellSize{280.0f, 290.0f};
    float cellGap = 30.0f;
    engine::Vec2 iconSize{200.0f, 200.0f};
    float iconY = 30.0f;
    engine::Vec2 footerSize{240.0f, 64.0f};
    float footerY = -100.0f;
    engine::Vec2 lockSize{64.0f, 64.0f};
    // The HUD's shop button sits this far left of the settings button.
    engine::Vec2 hudButtonSize{120.0f, 120.0f};
    float hudButtonRightEdge = 40.0f + 120.0f + 24.0f;
};
const ShopLayout kLayout;

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr engine::Color kPanel{0.17f, 0.19f, 0.24f, 0.98f};
constexpr engine::Color kTab{0.26f, 0.28f, 0.34f, 1.0f};
constexpr engine::Color kLocked{0.24f, 0.26f, 0.31f, 1.0f};
constexpr engine::Color kOwned{0.42f, 0.45f, 0.53f, 1.0f};
constexpr engine::Color kStrip{0.1f, 0.11f, 0.14f, 0.9f};
constexpr engine::Color kBarButton{0.18f, 0.2f, 0.25f, 1.0f};
// Behind the bus road, facing the camera: the sky seen above the ground's far edge, wide
// enough for the camera of the largest board on a 21:9 window.
const engine::Vec3 kSkyPosition{0.0f, 19.0f, 16.5f};
const engine::Vec3 kSkySize{160.0f, 40.0f, 0.2f};

// A rectangle hanging from the top of its parent, so it grows downwards.
engine::UIRect& Hang(engine::Node& node, float top, const engine::Vec2& size) {
    // Anchor and pivot both sit on the top edge, so the given top is an offset from the parent's
    // top, negative going down, and a later change of height moves only the lower edge.
    // BuildItemButton counts on that when it enlarges a grid.
    engine::UIRect& rect = node.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition({0.0f, top});
    return rect;
}

// Where the next hanging child of `holder` goes: under its live children.
float NextTop(const engine::Node& holder) {
    // Finds the lowest edge among the children and goes one gap below it. A title 70 high at 0
    // puts the next child at -86; a grid there with two rows is 610 high and ends at -696, so what
    // follows starts at -712. Heights are taken at the time of the call, so a grid has to be
    // filled before the next group is begun, or the two overlap.
    float bottom = 0.0f;
    bool any = false;
    for (const auto& child : holder.children()) {
        const auto* rect = child->GetComponent<engine::UIRect>();
        // Children being destroyed are still listed, and would push the new ones down.
        if (child->IsDestroying() || !rect) continue;
        bottom = std::min(bottom, child->localPosition().y - rect->Size().y);
        any = true;
    }
    return any ? bottom - kLayout.stackGap : 0.0f;
}

engine::Image& Picture(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& sprite,
                       const engine::Color& colour) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Stretch(node);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    // These pictures lie on buttons and must not take the click meant for the button.
    image.raycastTarget = false;
    return image;
}

// A label; `key` names its text in the strings table (none: the owner fills it in).
engine::Label& Caption(engine::Scene& scene, engine::Node& parent, const std::string& name, const std::string& key,
                       const engine::Vec2& position, const engine::Vec2& size, float fontSize) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, position, size);
    engine::Label& label = node.AddComponent<engine::Label>();
    if (!key.empty()) label.SetText(engine::LocalText{key, {}});
    label.fontSize = fontSize;
    return label;
}

engine::Button& ButtonNode(engine::Scene& scene, engine::Node& parent, const std::string& name,
                           const engine::Vec2& position, const engine::Vec2& size, const std::string& sprite,
                           const engine::Color& colour) {
    engine::Node& node = scene.CreateNode(name, &parent);
    Place(node, {0.5f, 0.5f}, position, size);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    return node.AddComponent<engine::Button>();
}

// An item button in a grid: placed by how many buttons the grid already holds, and the
// grid grows to hold it.
template <class ItemButton>
ItemButton* BuildItemButton(engine::Scene& scene, engine::Node* grid) {
    // Counted before the new node is made, so this is the new button's own index, starting at 0.
    // With an index of 4, column and row are both 1: the grid becomes 2 * 320 - 30 = 610 high, and
    // the cell's middle goes to x 0 and y -320 - 145 = -465, which puts its lower edge on the
    // grid's own at -610.
    int index = 0;
    for (const auto& child : grid->children())
        if (!child->IsDestroying()) ++index;
    const int column = index % kLayout.columns;
    const int row = index / kLayout.columns;
    const engine::Vec2 step = kLayout.cellSize + engine::Vec2(kLayout.cellGap);
    const float middleColumn = static_cast<float>(kLayout.columns - 1) * 0.5f;
    if (auto* gridRect = grid->GetComponent<engine::UIRect>())
        gridRect->sizeDelta.y = static_cast<float>(row + 1) * step.y - kLayout.cellGap;

    engine::Node& node = scene.CreateNode("ShopItem", grid);
    engine::UIRect& rect = node.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.sizeDelta = kLayout.cellSize;
    rect.SetAnchoredPosition({(static_cast<float>(column) - middleColumn) * step.x,
                              -static_cast<float>(row) * step.y - kLayout.cellSize.y * 0.5f});
    // The button's own picture is clear: the look of its state draws it.
    node.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    engine::Button& click = node.AddComponent<engine::Button>();

    ItemButton& button = node.AddComponent<ItemButton>();
    button.backgroundLocked = &Picture(scene, node, "Locked", "card", kLocked).node();
    button.backgroundUnlocked = &Picture(scene, node, "Unlocked", "card", kOwned).node();
    button.backgroundSelected = &Picture(scene, node, "Selected", "card", palette::kGoButton).node();
    engine::Node& icon = scene.CreateNode("Icon", &node);
    Place(icon, {0.5f, 0.5f}, {0.0f, kLayout.iconY}, kLayout.iconSize);
    button.imageIcon = &icon;
    engine::Node& lock = scene.CreateNode("Lock", &node);
    // The lock sits in the top right corner: half its 64 plus 10 puts its middle 42 in from both
    // edges, which leaves a margin of 10.
    Place(lock, {1.0f, 1.0f}, {-kLayout.lockSize.x * 0.5f - 10.0f, -kLayout.lockSize.y * 0.5f - 10.0f},
          kLayout.lockSize);
    auto& lockImage = lock.AddComponent<engine::Image>();
    lockImage.sprite = "lock";
    lockImage.raycastTarget = false;
    button.lockIcon = &lock;
    engine::Node& footer = scene.CreateNode("Footer", &node);
    Place(footer, {0.5f, 0.5f}, {0.0f, kLayout.footerY}, kLayout.footerSize);
    auto& strip = footer.AddComponent<engine::Image>();
    strip.sprite = "plate";
    strip.color = kStrip;
    strip.raycastTarget = false;
    button.footer = &footer;
    button.txtPrice = &Caption(scene, footer, "Price", "", {0.0f, 0.0f}, kLayout.footerSize, 44.0f);
    // The condition caption is set only on the offer type; if constexpr keeps the access out of
    // the plain button's instantiation, so one template serves both.
    if constexpr (std::is_same_v<ItemButton, Shop::ShopButtonItemUnlockedByOffer>) {
        // Under the locked face, so it shows only while the item is locked.
        button.txtCondition = &Caption(scene, *button.backgroundLocked, "Condition", "", {0.0f, kLayout.footerY},
                                       {kLayout.cellSize.x - 20.0f, kLayout.footerSize.y}, 44.0f);
    }

    engine::Ref<Shop::ShopButtonItem> self(&button);
    click.onClick.Subscribe([self] {
        if (self) self->ButtonClicked();
    });
    return &button;
}

engine::Prefab<engine::Node> GridTemplate() {
    return {"ShopGrid", [](engine::Scene& scene, engine::Node* holder) {
                // Measured before the grid's node joins the holder. The height starts at 0 and
                // BuildItemButton raises it with each new row.
                const float top = NextTop(*holder);
                engine::Node& grid = scene.CreateNode("Grid", holder);
                Hang(grid, top, {kLayout.itemsSize.x, 0.0f});
                return &grid;
            }};
}

engine::Prefab<engine::Label> GroupTitleTemplate() {
    return {"ShopGroupTitle", [](engine::Scene& scene, engine::Node* holder) {
                const float top = NextTop(*holder);
                engine::Node& node = scene.CreateNode("GroupTitle", holder);
                Hang(node, top, {kLayout.itemsSize.x, kLayout.groupTitleHeight});
                engine::Label& label = node.AddComponent<engine::Label>();
                label.fontSize = 50.0f;
                label.color = {0.85f, 0.87f, 0.92f, 1.0f};
                return &label;
            }};
}

// A tab button with its highlight under its caption.
engine::Node& BuildTab(engine::Scene& scene, engine::Node& panel, const std::string& name, float x,
                       const std::string& caption, Shop::ShopTabsController& tabs, int tab) {
    // Clicks go to OpenTab with the number given here. What comes back is the highlight's node,
    // not the button's, for the tabs controller to hold.
    engine::Button& button =
        ButtonNode(scene, panel, name, {x, kLayout.tabsY}, kLayout.tabSize, "button", kTab);
    engine::Image& highlight = Picture(scene, button.node(), "Highlight", "button", palette::kGoButton);
    Caption(scene, button.node(), "Caption", caption, {0.0f, 0.0f}, kLayout.tabSize, 48.0f);
    engine::Ref<Shop::ShopTabsController> ref(&tabs);
    button.onClick.Subscribe([ref, tab] {
        if (ref) ref->OpenTab(tab);
    });
    return highlight.node();
}

engine::MeshRenderer& BuildSky(engine::Scene& scene) {
    engine::Node& sky = scene.CreateNode("Sky");
    sky.SetPosition(kSkyPosition);
    sky.SetLocalScale(kSkySize);
    // White stands only until ShopLooks::ApplyBackground puts the selected sky colour on it.
    return sky.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube, std::vector<engine::Material>{{"sky", engine::Color(1.0f)}});
}

}  // namespace

// Leaves the shop built but hidden. A null ground is accepted: ShopLooks then colours the sky
// alone. The result is what BuildShopButton needs, so this has to run first.
ShopUI BuildShop(engine::Scene& scene, engine::Node& services, engine::MeshRenderer* ground) {
    // The hub first: the controller, the tabs and the looks reach it through its Instance.
    services.AddComponent<Shop::ShopActions>();
    auto& mediator = services.AddComponent<Shop::ShopMediator>();
    auto& offers = services.AddComponent<Shop::ShopOfferUnlocks>();
    offers.rules = Catalogue().offers;
    offers.shopMediator = &mediator;
    auto& looks = services.AddComponent<ShopLooks>();
    looks.ground = ground;
    looks.sky = &BuildSky(scene);

    engine::Node& canvas = scene.CreateNode("ShopCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kLayout.sortingOrder;
    canvas.AddComponent<engine::UIRect>();
    engine::Node& holder = scene.CreateNode("Shop", &canvas);
    Stretch(holder);
    holder.AddComponent<engine::Image>().color = kDim;
    engine::Node& panel = scene.CreateNode("ShopPanel", &holder);
    Place(panel, {0.5f, 0.5f}, {0.0f, kLayout.panelY}, kLayout.panelSize);
    auto& card = panel.AddComponent<engine::Image>();
    card.sprite = "card";
    card.color = kPanel;

    // Tabs and controller sit on the canvas node, not on the holder, so they stay active while the
    // holder is switched off.
    auto& tabs = canvas.AddComponent<Shop::ShopTabsController>();
    tabs.txtTitle = &Caption(scene, panel, "ShopTitle", "", {0.0f, kLayout.titleY}, {700.0f, 110.0f}, 80.0f);
    // Both entries build the same kind of button, the second with a condition caption under its
    // locked face. They run when called with the grid that is to take the button.
    tabs.buttonTemplates = {
        engine::Prefab<Shop::ShopButtonItem>{"ShopButtonItem", BuildItemButton<Shop::ShopButtonItem>},
        engine::Prefab<Shop::ShopButtonItem>{
            "ShopButtonItemUnlockedByOffer",
            [](engine::Scene& s, engine::Node* grid) -> Shop::ShopButtonItem* {
                return BuildItemButton<Shop::ShopButtonItemUnlockedByOffer>(s, grid);
            }},
    };
    tabs.gridTemplate = GridTemplate();
    tabs.groupTitleTemplate = GroupTitleTemplate();
    engine::Node& items = scene.CreateNode("ShopItems", &panel);
    // Hangs from its top edge, so the groups stack downwards from there.
    engine::UIRect& itemsRect = Place(items, {0.5f, 0.5f}, {0.0f, 0.0f}, kLayout.itemsSize);
    // NextTop reads local heights as distances below the top edge, which calls for the pivot to be
    // on that edge.
    itemsRect.pivot = {0.5f, 1.0f};
    itemsRect.SetAnchoredPosition({0.0f, kLayout.itemsTop});
    tabs.holderItems = &items;
    tabs.itemsDataSkins = Catalogue().skins;
    tabs.itemsDataAccesories = Catalogue().accessories;
    tabs.itemsDataBackgrounds = Catalogue().backgrounds;
    // Entry n is the highlight of the button that opens tab n, so the order here and the numbers
    // passed to BuildTab have to change together.
    tabs.tabsSpriteSelected = {
        &BuildTab(scene, panel, "ShopTabSkins", -kLayout.tabStep, Shop::ShopTabsController::kSkinsTitle, tabs, 0),
        &BuildTab(scene, panel, "ShopTabAccessories", 0.0f, Shop::ShopTabsController::kAccessoriesTitle, tabs, 1),
        &BuildTab(scene, panel, "ShopTabBackgrounds", kLayout.tabStep, Shop::ShopTabsController::kBackgroundsTitle,
                  tabs, 2),
    };

    auto& controller = canvas.AddComponent<Shop::ShopController>();
    controller.shopHolder = &holder;
    controller.shopTabsController = &tabs;
    // The middle comes to 500 - 55 - 30 = 415, which leaves 30 to the panel's right edge; the
    // button's left edge at 360 clears the title, which ends at 350.
    engine::Button& close = ButtonNode(scene, panel, "ShopCloseButton",
                                       {kLayout.panelSize.x * 0.5f - kLayout.closeSize.x * 0.5f - 30.0f, kLayout.titleY},
                                       kLayout.closeSize, "close", kBarButton);
    engine::Ref<Shop::ShopController> ref(&controller);
    close.onClick.Subscribe([ref] {
        if (ref) ref->CloseShop();
    });
    holder.SetActive(false);
    return {controller, tabs, offers, looks};
}

engine::Button& BuildShopButton(engine::Scene& scene, engine::Node& hud, const ShopUI& shop) {
    engine::Node& node = scene.CreateNode("ShopButton", &hud);
    // Anchored to the top right corner: the middle lies 184 + 60 = 244 left of the HUD's right
    // edge, which puts the button's own right edge at 184.
    Place(node, {1.0f, 1.0f},
          {-kLayout.hudButtonRightEdge - kLayout.hudButtonSize.x * 0.5f, -kTopBarCentreFromTop},
          kLayout.hudButtonSize);
    engine::Image& image = node.AddComponent<engine::Image>();
    image.sprite = "button";
    image.color = kBarButton;
    Caption(scene, node, "Caption", "shop.button", {0.0f, 0.0f}, kLayout.hudButtonSize, 48.0f);
    engine::Button& button = node.AddComponent<engine::Button>();
    engine::Ref<Shop::ShopController> controller(&shop.controller);
    engine::Ref<Shop::ShopOfferUnlocks> offers(&shop.offers);
    button.onClick.Subscribe([controller, offers] {
        // The order matters: what UnlockReached changes is in place before the shop opens. Each
        // Ref is tested by itself, so the shop still opens when the offers component is gone.
        if (offers) offers->UnlockReached();
        if (controller) controller->OpenShop();
    });
    return button;
}

}  // namespace scene_content
