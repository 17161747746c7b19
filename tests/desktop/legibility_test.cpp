// Every text a player can read, on every screen at 540 x 960 and in both languages, is at
// least 14 px high in its capitals and stands out from what is drawn behind it by a
// contrast of at least 4.5 : 1 (WCAG AA relative luminance).
//
// The screens are reached by playing the real scene in the simulator. Sizes come from the
// game's own font and the renderer's label layout (shrinking a text that does not fit its
// rectangle included); what lies behind a label is the interface images drawn before it
// under its text, in the renderer's drawing order. Where those let the scene through, the
// worst scene behind counts, from black to white, for a label on the screen; a label
// floating over the board (a tunnel's count) has the board behind it, which only a
// screenshot shows, so only its size is checked here.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "app/desktop/font_locator.hpp"
#include "app/desktop/label_layout.hpp"
#include "app/desktop/text_cache.hpp"
#include "app/scene/pause_menu.hpp"
#include "engine/camera.hpp"
#include "engine/node.hpp"
#include "engine/ui.hpp"
#include "game/challenges/controller/challenges_mediator.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "play/explanation_cards.hpp"
#include "play/level_fail_reason.hpp"
#include "app/scene/notice_ui.hpp"
#include "support/temp_folder.hpp"
#include "tools/sim/simulator.hpp"

namespace {

using engine::Color;
using engine::Mat4;
using engine::Rect;
using engine::Vec2;
using engine::Vec4;

// The simulator's screen size and the projection in DrawList both use this value. They must agree,
// or the pixel measurements would not match the layout.
constexpr Vec2 kScreen{540.0f, 960.0f};
constexpr float kMinCapHeight = 14.0f;  // pixels
constexpr float kMinContrast = 4.5f;
// The renderer draws the images of a button that takes no taps at this brightness.
constexpr float kUnusableShade = 0.5f;

// The game's font, found as the game finds it, measured as its text cache renders it.
class GameFont {
public:
    GameFont() {
        // The font stays null on failure, which Usable() reports; the measuring methods must not
        // be called then.
        if (TTF_Init() != 0) return;
        const desktop::FontSearch search = desktop::FindFontFile(std::getenv(desktop::kFontOverrideVariable));
        // Opened at 32 to match the initial size_, since SetSize skips the call when the size has
        // not changed.
        if (search.path) font_ = TTF_OpenFont(search.path->c_str(), 32);
        // Keeps the path found, or else the search's own account, for the message of a test that
        // has no font.
        source_ = search.path.value_or(search.source);
    }
    ~GameFont() {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    // The destructor closes the font, so a copy would close it a second time.
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    bool Usable() const { return font_ != nullptr; }
    const std::string& Source() const { return source_; }

    // The width of a run rendered at `pixels`.
    float Width(const std::string& run, int pixels) {
        SetSize(pixels);
        int w = 0, h = 0;
        // A run that cannot be measured counts as having no width.
        if (TTF_SizeUTF8(font_, run.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
    }
    // The height of a capital H rendered at `pixels`.
    float CapHeight(int pixels) {
        SetSize(pixels);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, 'H', &minX, &maxX, &minY, &maxY, &advance) != 0) return 0.0f;
        return static_cast<float>(maxY - minY);
    }

private:
    void SetSize(int pixels) {
        // The size is remembered only once the font has accepted it, so a failed change is tried
        // again on the next call.
        if (pixels != size_ && TTF_SetFontSize(font_, pixels) == 0) size_ = pixels;
    }
    TTF_Font* font_ = nullptr;
    int size_ = 32;
    std::string source_;
};

float Channel(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    // Turns an sRGB channel into linear light: a straight line near black, a power curve above it.
    // A channel of 0.5 gives about 0.21, not 0.5.
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// The weights add up to 1, so black gives 0 and white gives 1.
float Luminance(const Color& c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White against
    // black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Blends `top` by its alpha onto a bottom that is taken as opaque, and returns an opaque colour.
// White at alpha 0.5 over black gives a grey of 0.5.
Color Over(const Color& top, const Color& bottom) {
    return {top.r * top.a + bottom.r * (1.0f - top.a), top.g * top.a + bottom.g * (1.0f - top.a),
            top.b * top.a + bottom.b * (1.0f - top.a), 1.0f};
}

// One thing the renderer draws: an image (a rectangle of colour) or a label's text.
struct Drawn {
    bool isText = false;
    bool world = false;  // on a canvas in the scene rather than on the screen
    Rect screen;         // the image's rectangle in pixels
    Color color{1.0f};
    // A label's
    std::string path;
    std::string text;
    float capHeight = 0.0f;     // pixels
    std::vector<Vec2> samples;  // points along its text, in pixels
    std::vector<Vec2> ends;     // the two ends of each run of its text, in pixels
};

// What the renderer would draw, in its order: the canvases in the scene, then the screen's
// canvases by sorting order.
class DrawList {
public:
    // Fills the list once, in drawing order, so an item's index tells what lies behind it (lower)
    // and over it (higher). VisibleLabels relies on this.
    DrawList(const engine::Scene& scene, GameFont& font) : font_(font) {
        std::vector<const engine::Node*> world, onTop, screen;
        for (const auto& root : scene.roots()) Collect(*root, world, onTop, screen);
        // The sort is stable, so canvases with equal sorting order keep their order in the scene
        // tree.
        std::stable_sort(screen.begin(), screen.end(), [](const engine::Node* a, const engine::Node* b) {
            return a->GetComponent<engine::Canvas>()->sortingOrder < b->GetComponent<engine::Canvas>()->sortingOrder;
        });
        Mat4 camera(1.0f);
        if (const engine::Camera* main = scene.MainCamera()) camera = main->ProjectionMatrix() * main->ViewMatrix();
        for (const auto* canvas : world) Walk(*canvas, camera, 1.0f, true);
        // These use the same camera as the other scene canvases but come after all of them, so
        // they count as drawn over them.
        for (const auto* canvas : onTop) Walk(*canvas, camera, 1.0f, true);
        // Maps one canvas unit to one pixel, with the origin at the bottom left.
        const Mat4 ortho = glm::ortho(0.0f, kScreen.x, 0.0f, kScreen.y, -1000.0f, 1000.0f);
        for (const auto* canvas : screen) Walk(*canvas, ortho, 1.0f, false);
    }
    const std::vector<Drawn>& Items() const { return items_; }

private:
    // Finds the nodes where drawing starts. The search stops at a canvas it has taken, because
    // Walk visits everything beneath it; going on would list nested canvases twice.
    static void Collect(const engine::Node& node, std::vector<const engine::Node*>& world,
                        std::vector<const engine::Node*>& onTop, std::vector<const engine::Node*>& screen) {
        if (!node.activeSelf() || node.IsDestroying()) return;
        if (const auto* canvas = node.GetComponent<engine::Canvas>(); canvas && canvas->IsEnabled()) {
            if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) {
                (canvas->drawOnTop ? onTop : world).push_back(&node);
                return;
            }
            // The question starts at the parent, so the node's own canvas does not count. A screen
            // canvas below another one is no starting point of its own.
            if (!node.parent() || !node.parent()->GetComponentInParent<engine::Canvas>()) {
                screen.push_back(&node);
                return;
            }
        }
        for (const auto& child : node.children()) Collect(*child, world, onTop, screen);
    }

    static Vec2 ToPixels(const Mat4& transform, const Vec2& local) {
        // Divides by w for perspective, then moves the range -1..1 to 0..1 and scales it to the
        // screen. An x of 0.5 after the division becomes 0.75 * 540 = 405 pixels.
        const Vec4 clip = transform * Vec4(local, 0.0f, 1.0f);
        return (Vec2(clip) / clip.w * 0.5f + 0.5f) * kScreen;
    }
    // A point behind the camera has a w that is not positive, and dividing by it would mirror the
    // point onto the screen.
    static bool InFront(const Mat4& transform, const Vec2& local) { return (transform * Vec4(local, 0.0f, 1.0f)).w > 0; }

    static std::string PathOf(const engine::Node& node) {
        std::string path = node.name();
        for (const engine::Node* n = node.parent(); n; n = n->parent()) path = n->name() + "/" + path;
        return path;
    }

    // Adds a node's images, then its labels, then its children, so a parent lies behind its
    // children and later siblings lie over earlier ones. `alpha` is passed by value: a fader acts
    // on its own subtree and leaves siblings alone.
    void Walk(const engine::Node& node, const Mat4& viewProjection, float alpha, bool world) {
        if (!node.activeSelf() || node.IsDestroying()) return;
        // Faders multiply, both on one node and down the tree: 0.8 above 0.5 leaves 0.4.
        for (const auto* fader : node.GetComponents<engine::GroupFader>())
            if (fader->IsEnabled()) alpha *= fader->alpha;
        // Alpha can only be carried down from here, so a subtree that has faded out is skipped
        // whole.
        if (alpha <= 0.001f) return;
        const Mat4 transform = viewProjection * node.localToWorld();
        const auto* uiRect = node.GetComponent<engine::UIRect>();
        // A node without a UIRect is treated as a square of 100 units around its origin.
        const Rect rect = uiRect ? uiRect->LocalRect() : Rect{Vec2(-50.0f), Vec2(50.0f)};
        const auto* button = node.GetComponent<engine::Button>();
        // The shade applies to the images on the button's own node. Its labels and its children
        // keep their colours.
        const float shade = button && !button->interactable ? kUnusableShade : 1.0f;
        if (InFront(transform, rect.min) && InFront(transform, rect.max)) {
            for (const auto* image : node.GetComponents<engine::Image>()) {
                // A partly filled image still counts with its full rectangle; only an empty one is
                // left out.
                if (!image->IsEnabled() || image->fillAmount <= 0.0f) continue;
                Color color = image->color;
                color.a *= alpha;
                if (color.a <= 0.001f) continue;
                // Only the colour is darkened. Alpha stays, so the image hides as much as before.
                color = {color.r * shade, color.g * shade, color.b * shade, color.a};
                const Vec2 a = ToPixels(transform, rect.min), b = ToPixels(transform, rect.max);
                Drawn drawn;
                drawn.world = world;
                // The corners are sorted again after projection, since a mirrored transform would
                // swap them and Contains needs min below max.
                drawn.screen = {glm::min(a, b), glm::max(a, b)};
                drawn.color = color;
                items_.push_back(std::move(drawn));
            }
            for (const auto* label : node.GetComponents<engine::Label>())
                if (label->IsEnabled()) AddLabel(*label, rect, transform, alpha, world);
        }
        for (const auto& child : node.children()) Walk(*child, viewProjection, alpha, world);
    }

    // As the renderer lays a label out: measured at its size on the screen, shrunk to fit.
    void AddLabel(const engine::Label& label, const Rect& rect, const Mat4& transform, float alpha, bool world) {
        if (label.text.empty()) return;
        // Pixels per local unit, measured as the length on the screen of one unit upwards. It
        // takes in the canvas scale, the node's scale and the camera.
        const float ppu = glm::distance(ToPixels(transform, {0.0f, 0.0f}), ToPixels(transform, {0.0f, 1.0f}));
        // A label squashed to no height has no size to measure, and the size passed on below would
        // be zero.
        if (ppu <= 0.0f) return;
        const int basePixels = desktop::TextCache::QuantisedSize(label.fontSize * ppu);
        const desktop::LabelLayout layout =
            desktop::LayOutLabel(label.text, rect, label.fontSize, [&](const std::string& run) {
                // The font measures in pixels and the layout works in local units. With a font
                // size of 40 rendered at 20 pixels, a run 100 pixels wide is 200 units.
                return font_.Width(run, basePixels) * label.fontSize / static_cast<float>(basePixels);
            });
        const float size = label.fontSize * layout.scale;
        // Shrinking changes the size on the screen, so the rendering size is chosen again; glyph
        // widths need not scale evenly between sizes.
        const int pixels = desktop::TextCache::QuantisedSize(size * ppu);
        const float unitsPerPixel = size / static_cast<float>(pixels);
        Drawn drawn;
        drawn.isText = true;
        drawn.world = world;
        drawn.path = PathOf(label.node());
        drawn.text = label.text;
        drawn.color = label.color;
        drawn.color.a *= alpha;
        // Converts the height from the rendering size to the size shown. If 20 pixels are wanted
        // and the font is rendered at 24, a capital of 17 pixels appears 17 * 20 / 24 = 14.2
        // pixels high.
        drawn.capHeight = font_.CapHeight(pixels) * unitsPerPixel * ppu;
        for (const desktop::PlacedPiece& placed : layout.pieces) {
            // Icons are not text to be read, so they give no sample points.
            if (placed.piece.kind != desktop::LabelPiece::Kind::Text) continue;
            // The width is measured at the final rendering size rather than taken from the box,
            // which was laid out with widths from the size before shrinking.
            const float width = font_.Width(placed.piece.text, pixels) * unitsPerPixel;
            const float y = placed.box.Center().y;
            // Three points per run, kept away from its ends, so that a background changing along
            // the text is noticed.
            for (float along : {0.15f, 0.5f, 0.85f})
                drawn.samples.push_back(ToPixels(transform, {placed.box.min.x + width * along, y}));
            // The exact ends serve only to tell whether the text runs off the screen.
            for (float along : {0.0f, 1.0f}) drawn.ends.push_back(ToPixels(transform, {placed.box.min.x + width * along, y}));
        }
        // A label without text runs is left out, so each text item has at least one sample;
        // VisibleLabels indexes into them without checking.
        if (!drawn.samples.empty()) items_.push_back(std::move(drawn));
    }

    // Held by reference: the font must outlive the list's construction, and measuring changes its
    // current size.
    GameFont& font_;
    std::vector<Drawn> items_;
};

// A label as the player sees it.
struct Reading {
    std::string path;
    std::string text;
    float capHeight = 0.0f;
    float contrast = 0.0f;  // NaN: the board behind decides, seen on screenshots only
    bool cutOff = false;    // part of the text lies off the screen
};

// The labels in sight: on the screen, not under an image drawn over them.
std::vector<Reading> VisibleLabels(const DrawList& list) {
    const auto& items = list.Items();
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Drawn& label = items[i];
        if (!label.isText) continue;
        const Rect screen{{0.0f, 0.0f}, kScreen};
        // With a single run of text this is its centre, sample 1 of 3.
        const Vec2 middle = label.samples[label.samples.size() / 2];
        const auto onScreen = [&](const Vec2& point) { return screen.Contains(point); };
        // A label is dropped only when all its samples are off the screen. One that is partly
        // visible stays and may be reported as cut off.
        if (std::none_of(label.samples.begin(), label.samples.end(), onScreen)) continue;
        bool covered = false;
        // Only items drawn later can cover the label. An image counts as a cover from half opacity
        // upwards, and only if it lies over the middle sample.
        for (std::size_t j = i + 1; j < items.size() && !covered; ++j)
            covered = !items[j].isText && items[j].color.a >= 0.5f && items[j].screen.Contains(middle);
        if (covered) continue;

        float lowest = std::numeric_limits<float>::infinity();
        for (const Vec2& point : label.samples) {
            std::vector<Color> behind;
            float through = 1.0f;  // how much of the scene shows through the images
            // Gathers the images under this point from the farthest to the nearest. Two images of
            // alpha 0.5 let 0.5 * 0.5 = 0.25 of the scene through.
            for (std::size_t j = 0; j < i; ++j) {
                if (items[j].isText || !items[j].screen.Contains(point)) continue;
                if (label.world && !items[j].world) continue;
                behind.push_back(items[j].color);
                through *= 1.0f - items[j].color.a;
            }
            if (through > 0.001f && label.world) {
                // One sample with the board showing through is enough to leave the whole label
                // without a figure. A label in the scene whose images hide the board at each
                // sample still gets one.
                lowest = std::numeric_limits<float>::quiet_NaN();
                break;
            }
            // From a black scene to a white one: the worst counts.
            for (float grey = 0.0f; grey <= 1.0001f; grey += through > 0.001f ? 0.05f : 2.0f) {
                // If the scene shows through, the grey goes up in steps of 0.05, and the loop's
                // bound of 1.0001 keeps rounding from losing the white end. Behind opaque images
                // the grey has no effect, so the step of 2 ends the loop after one pass.
                Color background{grey, grey, grey, 1.0f};
                for (const Color& image : behind) background = Over(image, background);
                // The text is blended onto the background first, so a faded label is judged by the
                // colour that is seen. The minimum runs over all samples and all greys.
                lowest = std::min(lowest, Contrast(Over(label.color, background), background));
            }
        }
        readings.push_back({label.path, label.text, label.capHeight, lowest,
                            !std::all_of(label.ends.begin(), label.ends.end(), onScreen)});
    }
    return readings;
}

// Setting a screen up: the simulator's options (files may go into `folder`), the store
// before the first frame, then what is done once the game runs.
struct ScreenCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    // This and `store` may be left empty; Start checks both before calling them.
    std::function<void(kerbside_sim::SimOptions&, const test_support::TempFolder& folder)> options;
    std::function<void(engine::KeyValueStore&)> store;
    // Called without a check, so each case must set it.
    std::function<void(kerbside_sim::Simulator&)> reach;
};

// One row of passengers next to the exits by colour number, and the buses by colour.
std::string OneRowLevel(const std::vector<int>& row, const std::vector<int>& buses) {
    // For a row {1, 0, 0, 0} this describes a grid of 4 x 1 with one cell per colour, in the order
    // given.
    kerbside_sim::Json level{{"gridX", row.size()}, {"gridY", 1}, {"cellMatrix", kerbside_sim::Json::array()},
                             {"busConfigs", kerbside_sim::Json::array()}};
    kerbside_sim::Json cells = kerbside_sim::Json::array();
    for (int colour : row) cells.push_back({{"passengers", {{{"color", colour}}}}});
    level["cellMatrix"].push_back({{"cellArray", cells}});
    for (int colour : buses) level["busConfigs"].push_back({{"color", colour}});
    return level.dump();
}

void Script(kerbside_sim::Simulator& sim, const std::string& text) {
    std::istringstream in(text);
    sim.RunScript(in);
}

// The lines of a shipped script up to (not including) the first line starting with `stop`.
std::string ScriptUntil(const std::filesystem::path& file, const std::string& stop) {
    // If the file cannot be opened the result is empty, and if no line starts with `stop` it is
    // the whole file.
    std::ifstream in(file);
    std::string line, out;
    while (std::getline(in, line) && !line.starts_with(stop)) out += line + "\n";
    return out;
}

template <class T>
T& Only(kerbside_sim::Simulator& sim) {
    T* found = sim.scene().FindObjectOfType<T>(true);
    // Throwing makes the test fail with a message instead of following a null pointer, and lets
    // callers use the result directly.
    if (!found) throw std::runtime_error("the scene has no such component");
    return *found;
}

// The table is a static inside the function because the test suite is instantiated during static
// initialisation; it is built on first use, whatever the order.
const std::vector<ScreenCase>& Screens() {
    using Options = kerbside_sim::SimOptions;
    using Folder = test_support::TempFolder;
    // This helper and those below return functions that the static table keeps. They capture by
    // value, because these locals are gone once the first call returns.
    const auto level = [](int n) { return [n](Options& o, const Folder&) { o.level = n; }; };
    const auto script = [](std::string text) { return [text](kerbside_sim::Simulator& sim) { Script(sim, text); }; };
    // Goes through the offer popup and its play button to get into the boss level, then waits for
    // it to settle.
    const auto bossLevel = [](kerbside_sim::Simulator& sim) {
        Script(sim, "until interactive\n");
        sim.game().boss->ShowOfferPopup({});
        Script(sim, "wait 1\nclick BossPlayButton\nuntil interactive\nwait 1\n");
    };
    // Plays into the boss level first and then shows the popup by a direct call, so no boss level
    // has to be won or lost. The second of waiting lets it appear before it is measured.
    const auto bossPopup = [bossLevel](std::function<void(Game::Scripts::Boss::BossMediator&)> show) {
        return [bossLevel, show](kerbside_sim::Simulator& sim) {
            bossLevel(sim);
            show(*sim.game().boss);
            sim.Wait(1.0);
        };
    };
    const auto challenge = [](Options& o, const Folder&) {
        o.level = 10;
        o.coins = 50;
    };
    const std::string openChallenge = "until interactive\nclick ChallengesButton\nwait 0.6\n";
    // Extends the script that opens the list, so a change to that one reaches this case too.
    const std::string playChallenge =
        openChallenge + "click Challenge0UnlockButton\nclick Challenge0PlayButton\nuntil interactive\nwait 1\n";
    const auto shop = [](Options& o, const Folder&) { o.coins = 350; };
    const std::string openShop = "until interactive\nclick ShopButton\nwait 0.8\n";
    const auto card = [](ExplanationCard shown) {
        return [shown](kerbside_sim::Simulator& sim) {
            Script(sim, "until interactive\n");
            // The card is shown by a direct call, as Start marks all four as already seen.
            Only<ExplanationCardView>(sim).Show(shown);
            sim.Frame();
        };
    };
    // The folder above the content directory; the shipped scripts are named relative to it.
    const std::filesystem::path source = std::filesystem::path(KERBSIDE_CONTENT_DIR).parent_path();

    static const std::vector<ScreenCase> screens{
        {"HudOnLevel2", {}, {}, script("until interactive\nwait 1\n")},
        {"HudWithUndoFree", level(5), {}, script("until interactive\nwait 1\n")},
        {"HudWithUndoPricedAndLivesMissing",
         [](Options& o, const Folder&) {
             o.level = 6;
             o.coins = 1250;
             o.lives = 3;
         },
         [](engine::KeyValueStore& store) { store.SetInt("Undo_First_Time", 1); },
         script("until interactive\nwait 1\n")},
        {"HudWithUndoUsable",
         [](Options& o, const Folder& folder) {
             o.level = 5;
             // Neither bus has colour 1, the colour of the passenger that the script taps at 0 0.
             o.levelFile = folder.Write("park.json", OneRowLevel({1, 0, 0, 0}, {0, 0}));
         },
         {}, script("until interactive\ntap 0 0\nwait 1.5\n")},
        {"BoardWithTunnelAndReservedBus", level(3), {}, script("until interactive\nwait 1\n")},
        {"BoardOfLevel4", level(4), {}, script("until interactive\nwait 1\n")},
        {"SettingsPanel", {}, {}, script("until interactive\nclick SettingsButton\nwait 0.5\n")},
        {"PauseMenu", {}, {},
         [](kerbside_sim::Simulator& sim) {
             Script(sim, "until interactive\n");
             sim.game().pauseMenu->Open();
             sim.Frame();
         }},
        {"LevelCompletedPopup", {}, {}, script(ScriptUntil(source / "content/Levels/2.solution", "click BaseRewardButton"))},
        {"LevelCompletedPopupWithWheel",
         [](Options& o, const Folder& folder) {
             o.level = 15;
             // Three passengers and one bus share colour 0, so the three taps clear the row and
             // lead to the win.
             o.levelFile = folder.Write("win.json", OneRowLevel({0, 0, 0}, {0}));
         },
         {}, script("until interactive\ntap 0 0\nwait 0.6\ntap 1 0\nwait 0.6\ntap 2 0\nuntil win\nwait 2\n")},
        {"LevelFailedPopup",
         [](Options& o, const Folder& folder) {
             // Seven passengers of colour 1 and a single bus of colour 0: no tap finds a matching
             // bus, and the script waits for the loss.
             o.levelFile = folder.Write("lose.json", OneRowLevel({1, 1, 1, 1, 1, 1, 1}, {0}));
         },
         {},
         script("until interactive\ntap 0 0\nwait 0.5\ntap 1 0\nwait 0.5\ntap 2 0\nwait 0.5\ntap 3 0\nwait 0.5\n"
                "tap 4 0\nwait 0.5\ntap 5 0\nwait 0.5\ntap 6 0\nuntil lose\nwait 2\n")},
        {"BossOfferPopup", level(14), {},
         [](kerbside_sim::Simulator& sim) {
             Script(sim, "until interactive\n");
             sim.game().boss->ShowOfferPopup({});
             sim.Wait(1.0);
         }},
        {"BossLevel", level(14), {}, bossLevel},
        {"BossWinPopup", level(14), {}, bossPopup([](auto& boss) { boss.ShowWinPopup({}); })},
        {"BossLosePopup", level(14), {}, bossPopup([](auto& boss) { boss.ShowLosePopup({}); })},
        {"BossOutOfTimePopup", level(14), {}, bossPopup([](auto& boss) { boss.ShowLoseTimePopup({}, {}); })},
        {"BossOutOfMovesPopup", level(14), {}, bossPopup([](auto& boss) { boss.ShowLoseMovesPopup({}, {}); })},
        {"ChallengesList", challenge, {}, script(openChallenge)},
        {"ChallengesHardTab", challenge, {}, script(openChallenge + "click ChallengesHardTab\nwait 0.6\n")},
        {"ChallengeBeingPlayed", challenge, {}, script(playChallenge)},
        {"ChallengeCompletedPopup", challenge, {},
         script(ScriptUntil(source / "tools/sim/challenge0.script", "click ChallengeCompletedPopup"))},
        {"ChallengesListAfterAWin", challenge, {},
         script(ScriptUntil(source / "tools/sim/challenge0.script", "click ChallengesCloseButton"))},
        {"ChallengeFailedPopup", challenge, {},
         [playChallenge](kerbside_sim::Simulator& sim) {
             Script(sim, playChallenge);
             // Reports the failure to the mediator directly, with callbacks that do nothing,
             // instead of playing the challenge until it is lost.
             Only<Game::Scripts::Challenges::Controller::ChallengesMediator>(sim).NotifyChallengeLevelFailed(
                 [](int) {}, [] {}, Game::Scripts::Gameplay::GameElements::LevelFailReason::out_of_moves);
             sim.Wait(2.0);
         }},
        {"MoreLivesPopup",
         [](Options& o, const Folder&) {
             o.level = 3;
             o.lives = 2;
         },
         {}, script("until interactive\nclick LivesCounter\nwait 0.8\n")},
        {"MoreLivesPopupAtNoLives",
         [](Options& o, const Folder&) {
             o.level = 3;
             // Nothing is clicked in this case; it only lets two seconds pass before the labels
             // are read.
             o.lives = 0;
             o.coins = 500;
         },
         {}, [](kerbside_sim::Simulator& sim) { sim.Wait(2.0); }},
        {"ShopSkins", shop, {}, script(openShop)},
        {"ShopAccessories", shop, {}, script(openShop + "click ShopTabAccessories\nwait 0.5\n")},
        {"ShopBackgrounds", shop, {}, script(openShop + "click ShopTabBackgrounds\nwait 0.5\n")},
        {"TutorialOnLevel1", level(1), {}, script("until interactive\nwait 1\n")},
        {"Notice", {}, {},
         [](kerbside_sim::Simulator& sim) {
             Script(sim, "until interactive\n");
             // Shown by a direct call, so no save has to fail for it.
             Only<scene_content::NoticeView>(sim).Show(engine::LocalText{"notice.save_failed", {"disk full"}});
             sim.Wait(0.5);
         }},
        {"ReservedCard", {}, {}, card(ExplanationCard::Reserved)},
        {"SecretCard", {}, {}, card(ExplanationCard::Secret)},
        {"TunnelCard", {}, {}, card(ExplanationCard::Tunnel)},
        {"LastSlotCard", {}, {}, card(ExplanationCard::LastSlot)},
    };
    return screens;
}

using Param = std::tuple<std::size_t, std::string>;  // a screen of Screens(), a language

class Legibility : public ::testing::TestWithParam<Param> {
protected:
    // Both registries outlive a single test, so they are reset before each one as well as after
    // it, in case an earlier test left something behind.
    void SetUp() override {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }
    void TearDown() override {
        // The simulator goes first, so that it is destroyed while the services it may use are
        // still registered.
        sim_.reset();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    // The order matters: options are settled before the simulator is built, and the store, screen
    // size and language before Start, so that the first frame already sees them.
    kerbside_sim::Simulator& Start(const ScreenCase& screen, const std::string& language) {
        kerbside_sim::SimOptions options;
        options.dataDir = std::filesystem::path(KERBSIDE_CONTENT_DIR);
        // The default level, which a case may replace in its options.
        options.level = 2;
        if (screen.options) screen.options(options, folder_);
        sim_ = std::make_unique<kerbside_sim::Simulator>(options, [](const kerbside_sim::Json&) {});
        // The first-sight cards are screens of their own; elsewhere they would hide the
        // waiting row.
        for (ExplanationCard card : {ExplanationCard::Reserved, ExplanationCard::Secret, ExplanationCard::Tunnel,
                                     ExplanationCard::LastSlot})
            sim_->store().SetInt(ExplanationCards::SeenKey(card), 1);
        // Runs after the cards are marked as seen, so a case has the last word on what the store
        // holds.
        if (screen.store) screen.store(sim_->store());
        sim_->scene().SetScreenSize(kScreen);
        sim_->scene().SetLanguage(language);
        sim_->Start();
        return *sim_;
    }

    // Declared before the simulator and so destroyed after it; level files written here last as
    // long as the simulator that reads them.
    test_support::TempFolder folder_;
    std::unique_ptr<kerbside_sim::Simulator> sim_;
};

TEST_P(Legibility, EveryVisibleLabelIsLargeEnoughAndStandsOut) {
    const auto& [index, language] = GetParam();
    const ScreenCase& screen = Screens().at(index);
    GameFont font;
    ASSERT_TRUE(font.Usable()) << "no font to measure with: " << font.Source();
    kerbside_sim::Simulator& sim = Start(screen, language);
    screen.reach(sim);
    // The readings hold copies of the texts, so they stay valid after the temporary list is gone.
    const std::vector<Reading> readings = VisibleLabels(DrawList(sim.scene(), font));
    // Without this check a screen that never appeared would pass, and `smallest` below would be
    // null.
    ASSERT_FALSE(readings.empty()) << screen.name << " shows no label";

    const Reading* smallest = nullptr;
    const Reading* faintest = nullptr;
    std::string offenders;
    for (const Reading& reading : readings) {
        if (!smallest || reading.capHeight < smallest->capHeight) smallest = &reading;
        // Labels without a contrast figure are passed over, so `faintest` stays null when no label
        // has one.
        if (!std::isnan(reading.contrast) && (!faintest || reading.contrast < faintest->contrast)) faintest = &reading;
        // Comparing NaN gives false, so a label over the board can fail here only by its size or
        // by being cut off.
        if (reading.capHeight < kMinCapHeight || reading.contrast < kMinContrast || reading.cutOff)
            offenders += fmt::format("\n  {} \"{}\": {:.1f} px, {:.2f} : 1{}", reading.path, reading.text,
                                     reading.capHeight, reading.contrast, reading.cutOff ? ", cut off by the screen's edge" : "");
    }
    // The measurements, for the record of what the screens show.
    std::cout << fmt::format("[{}] {}: {} labels; smallest {:.1f} px (\"{}\"); lowest contrast {}\n", language,
                             screen.name, readings.size(), smallest->capHeight, smallest->text,
                             faintest ? fmt::format("{:.2f} : 1 (\"{}\")", faintest->contrast, faintest->text)
                                      : std::string("on screenshots only"));
    // All offenders are gathered first, so one run names each label that fails on the screen.
    EXPECT_TRUE(offenders.empty()) << screen.name << " [" << language << "]:" << offenders;
}

// Runs each screen in each language. The parameter is an index into Screens(), so a new case in
// the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Screens, Legibility,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Screens().size()),
                                            ::testing::Values(std::string("en"), std::string("zh"))),
                         [](const ::testing::TestParamInfo<Param>& param) {
                             // Gives names such as HudOnLevel2_en, so a single screen and language
                             // can be picked with a test filter.
                             return Screens().at(std::get<0>(param.param)).name + "_" + std::get<1>(param.param);
                         });

}  // namespace
