/*
 * Keeps the node tree and drives it frame by frame. Tick lets input, starts, updates, routines and
 * tweens run in a fixed order and frees marked nodes last. Destroy only marks and queues a node,
 * while DestroyNow runs its callbacks and frees it; both cancel the tweens and routines linked to
 * it. Callbacks may create or destroy objects, so loops that call them work on Refs, which read
 * null once the object is gone. componentsGeneration_ ties the kept type lists to the living
 * components: it moves when one is registered or a node is destroyed.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/routine_runner.hpp"

namespace engine {
namespace {

// Callbacks can change the owning vector during a walk, so callers walk this copy and skip the
// Refs that have become null.
std::vector<Ref<Node>> RefsTo(const std::vector<std::unique_ptr<Node>>& nodes) {
    std::vector<Ref<Node>> out;
    out.reserve(nodes.size());
    for (const auto& n : nodes) out.emplace_back(n.get());
    return out;
}

std::vector<Ref<Component>> RefsTo(const std::vector<std::unique_ptr<Component>>& components) {
    std::vector<Ref<Component>> out;
    out.reserve(components.size());
    for (const auto& c : components) out.emplace_back(c.get());
    return out;
}

Node* FindIn(const std::vector<std::unique_ptr<Node>>& nodes, std::string_view name, bool includeInactive) {
    for (const auto& n : nodes) {
        // Skipping a node skips its whole subtree, so an active child of an inactive node is not
        // found unless inactive ones are asked for.
        if (n->IsDestroying() || (!includeInactive && !n->activeSelf())) continue;
        if (n->name() == name) return n.get();
        if (Node* found = FindIn(n->children(), name, includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace

Scene::Scene(Platform platform, std::uint64_t seed)
    : platform_(platform),
      tweens_(std::make_unique<Tweens>(*this)),
      physics_(*this),
      ui_(*this),
      random_(seed),
      routines_(std::make_unique<RoutineRunner>(*this)) {}

Scene::~Scene() {
    // What is scheduled stops first, so nothing runs while the objects go.
    for (const auto& root : roots_) CancelLinked(*root);
    for (auto& root : RefsTo(roots_))
        if (root) RunDestroyCallbacks(*root);
    // Cleared by hand while the other members still exist. Left to member destruction, the nodes
    // would go after routines_, which is declared later and so destroyed earlier.
    roots_.clear();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& ref = *node;
    ref.parent_ = parent;
    Node::TransformChanged();
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    return ref;
}

void Scene::Destroy(Node& node) {
    // A second call changes nothing, so a node is queued only once.
    if (node.IsDestroying()) return;
    node.destroying_ = true;
    pendingDestroy_.emplace_back(&node);
    // It gets no further calls: what is scheduled for it stops now.
    CancelLinked(node);
}

void Scene::DestroyImmediate(Node& node) { DestroyNow(node); }

void Scene::DestroyNow(Node& node) {
    ++componentsGeneration_;
    Ref<Node> alive(&node);
    node.destroying_ = true;
    CancelLinked(node);
    RunDestroyCallbacks(node);
    if (!alive) return;  // a callback destroyed it already
    auto& siblings = node.parent_ ? node.parent_->children_ : roots_;
    // Searched for only after the callbacks, since they may have added or removed siblings.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&node](const auto& n) { return n.get() == &node; });
    // Ownership leaves the list before the node is freed, so code run by its destructors does not
    // meet a half-destroyed sibling or an empty entry.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
    // Look-ups made by the destroy callbacks may still hold what is gone now.
    ++componentsGeneration_;
}

void Scene::RunDestroyCallbacks(Node& node) {
    for (auto& c : RefsTo(node.components_)) {
        if (!c) continue;
        if (c->enabledNotified_) {
            // Cleared before the call, so a nested destruction started by OnDisable does not send
            // OnDisable twice.
            c->enabledNotified_ = false;
            GuardComponent(*c, "OnDisable", [&c] { c->OnDisable(); });
        }
        // OnDisable may have destroyed the component, hence the second test.
        if (c) GuardComponent(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
    for (auto& child : RefsTo(node.children_))
        if (child) RunDestroyCallbacks(*child);
}

void Scene::CancelLinked(const Node& node) {
    tweens_->KillLinked(node);
    routines_->StopSubtree(node);
}

Node* Scene::Find(std::string_view name, bool includeInactive) const { return FindIn(roots_, name, includeInactive); }

Camera* Scene::MainCamera() const {
    // Asked every frame: the kept list is walked without making a copy of it.
    const auto isCamera = [](const Component& c) { return ComponentAs<const Camera>(&c) != nullptr; };
    // The list is in creation order, so of two usable main cameras the older one wins, wherever
    // they stand in the tree.
    for (Component* c : ComponentsOfType(typeid(Camera), isCamera)) {
        auto* camera = static_cast<Camera*>(c);
        if (camera->node().IsDestroying() || !camera->node().activeInHierarchy()) continue;
        if (camera->isMain && camera->IsEnabled()) return camera;
    }
    return nullptr;
}

RoutineHandle Scene::StartRoutine(Node& owner, Routine routine) { return routines_->Start(owner, std::move(routine)); }

void Scene::StopRoutines(const Node& owner) { routines_->StopOwner(owner); }

void Scene::Tick(float realDeltaSeconds) {
    clock_.Advance(realDeltaSeconds);

    input_.BeginFrame();
    ui_.Dispatch(input_);

    // Starts come before updates, so a component gets its first Update in the same frame as its
    // Start.
    RunStarts();
    RunUpdates();
    routines_->Run();
    tweens_->Advance();

    // Destroy callbacks may mark further nodes. These land in the emptied queue and go in another
    // round of the same frame. A node already freed with its parent reads as null and is skipped.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& node : batch)
            if (node) DestroyNow(*node);
    }
}

bool Scene::Guard(const std::function<void()>& callback, std::string_view what) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        LogFailure(what, nullptr, error);
        return false;
    }
}

void Scene::LogFailure(std::string_view what, const Component* component, const std::exception& error) const {
    if (component)
        Log::Error(fmt::format("Exception in {} of '{}': {}", what, component->node().name(), error.what()));
    else
        Log::Error(fmt::format("Exception in {}: {}", what, error.what()));
}

void Scene::SetScreenSize(const Vec2& size) {
    // Interface rectangles keep their offsets from their anchors, so the interface stands
    // as it would have been laid out at this size from the start.
    std::vector<std::pair<Ref<UIRect>, Vec2>> anchored;
    // Positions are read before screenSize_ changes and put back only after the canvases have been
    // laid out at the new size.
    for (UIRect* rect : FindObjectsOfType<UIRect>(true))
        if (!rect->node().GetComponent<Canvas>()) anchored.emplace_back(rect, rect->AnchoredPosition());
    screenSize_ = size;
    for (Canvas* canvas : FindObjectsOfType<Canvas>(true)) canvas->Layout();
    for (const auto& [rect, position] : anchored)
        if (rect) rect->SetAnchoredPosition(position);
}

void Scene::SetStrings(Strings strings) {
    // A newly read table starts in English, so the language in use is carried over: a scene
    // showing "zh" stays in "zh". SetLanguage then refreshes the labels too.
    const std::string language = strings_.Language();
    strings_ = std::move(strings);
    SetLanguage(language);
}

void Scene::SetLanguage(std::string_view language) {
    strings_.SetLanguage(language);
    // Inactive labels are included, so that none shows the old language when it is activated
    // later.
    for (Label* label : FindObjectsOfType<Label>(true)) label->Localise();
}

void Scene::QueueStart(Component& component) { toStart_.emplace(component.GetInstanceID(), Ref<Component>(&component)); }

void Scene::RunStarts() {
    // In creation order, every component that existed when the phase began; one made by a
    // Start waits for the next frame, one enabled by a Start still starts now if it comes later.
    const int lastExisting = Object::NewestInstanceId();
    int after = std::numeric_limits<int>::min();
    // The position is looked up afresh by id each round, because a Start may add entries. If the
    // Start of 3 enables 5, then 5 runs before 7; if the Start of 7 enables 5, then 5 waits for
    // the next frame.
    for (auto next = toStart_.upper_bound(after); next != toStart_.end() && next->first <= lastExisting;
         next = toStart_.upper_bound(after)) {
        after = next->first;
        Ref<Component> c = next->second;
        toStart_.erase(next);
        // One disabled again before its turn is queued anew when it is enabled again.
        if (!c || c->started_ || !c->IsActiveAndEnabled() || c->node().IsDestroying()) continue;
        // Set before the call, so a Start that throws is not repeated; the component still goes on
        // to receive updates.
        c->started_ = true;
        GuardComponent(*c, "Start", [&c] { c->Start(); });
        if (!c || !c->updates_) continue;
        const int id = c->GetInstanceID();
        // Kept sorted by id, because a component may be enabled long after it was created: 4 goes
        // between 2 and 9, not at the end.
        const auto at = std::lower_bound(updating_.begin(), updating_.end(), id,
                                         [](const auto& entry, int value) { return entry.first < value; });
        updating_.emplace(at, id, c);
    }
}

void Scene::RunUpdates() {
    const float dt = clock_.deltaTime();
    bool drop = false;
    // Only the start phase adds to the list, so it is walked in place.
    for (auto& entry : updating_) {
        Ref<Component>& c = entry.second;
        if (!c || !c->IsActiveAndEnabled() || c->node().IsDestroying()) continue;
        GuardComponent(*c, "Update", [&c, dt] { c->Update(dt); });
        drop = drop || !c || !c->updates_;
    }
    // Entries are erased only after the walk, since erasing would shift the list under the loop.
    // Disabled components stay listed and are updated again once enabled.
    if (drop) std::erase_if(updating_, [](const auto& entry) { return !entry.second || !entry.second->updates_; });
}

void Scene::RegisterComponent(Component& component) {
    components_.emplace_back(&component);
    ++componentsGeneration_;
}

const std::vector<Ref<Component>>& Scene::ComponentsInCreationOrder() const {
    if (prunedAtGeneration_ != componentsGeneration_) {
        std::erase_if(components_, [](const Ref<Component>& c) { return !c; });
        prunedAtGeneration_ = componentsGeneration_;
    }
    return components_;
}

const std::vector<Component*>& Scene::ComponentsOfType(std::type_index type, bool (*isOfType)(const Component&)) const {
    TypeList& list = componentsByType_[type];
    // While the generation stands still, the kept list is returned without a scan. Once it has
    // moved, the next look-up refills the same vector, so a caller must not add or destroy
    // components and look the type up again while walking it.
    if (list.generation != componentsGeneration_) {
        list.components.clear();
        for (const auto& c : ComponentsInCreationOrder())
            if (c && isOfType(*c)) list.components.push_back(c.Get());
        list.generation = componentsGeneration_;
    }
    return list.components;
}

}  // namespace engine
