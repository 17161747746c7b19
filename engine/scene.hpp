#pragma once
// The scene: owns every node, runs the frame, and holds the clock, tweens, routines,
// physics, input, UI hit testing, the random source and the platform services.
//
// Frame order, fixed and deterministic (Tick):
//   1. advance the clock;
//   2. input and UI dispatch (a press on a button clicks it);
//   3. Start of components that have not started, in creation order;
//   4. Update of components, in creation order;
//   5. routines whose wait is over, in order of due time (a next-frame wait is due when
//      it began), ties by the order they were started;
//   6. tweens and delayed calls (due ones fire in order of due time, ties by creation);
//   7. end-of-frame destruction.
// Lists are walked over snapshots, so a callback may create or destroy objects safely;
// an object destroyed during the frame gets no further calls. A callback that throws is
// logged with the error and abandoned, and the frame goes on.
#include <cstdint>
#include <exception>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/input.hpp"
#include "engine/node.hpp"
#include "engine/physics.hpp"
#include "engine/platform.hpp"
#include "engine/prefab.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"
#include "engine/strings.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace engine {

class Scene {
public:
    explicit Scene(Platform platform = {}, std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- objects
    // A new active node under `parent` (at the root when null), at local position zero.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    template <class T>
    T* Instantiate(const Prefab<T>& prefab, Node* parent = nullptr) {
        return prefab.Instantiate(*this, parent);
    }
    // Marks the node for destruction at the end of the frame; it is gone after the frame.
    // Its tweens, delayed calls and routines (and those of its descendants) stop at once;
    // Refs to it and its components read as null once it is gone.
    void Destroy(Node& node);
    // Destroys the node, its children and components now.
    void DestroyImmediate(Node& node);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

    // First node with the name, depth first from the roots; active ones only unless asked.
    Node* Find(std::string_view name, bool includeInactive = false) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&out](T& object) { out.push_back(&object); }, includeInactive);
        return out;
    }
    // The same objects visited in place, without a copied list; the visitor must not add
    // or destroy components.
    template <class T, class Visitor>
    void ForEachObjectOfType(Visitor&& visit, bool includeInactive = false) const {
        for (const Ref<Component>& ref : ComponentsOfType(typeid(T), IsA<T>)) {
            Component* c = ref.Get();
            if (c && !c->node().IsDestroying() && (includeInactive || c->node().activeInHierarchy()))
                visit(*static_cast<T*>(c));
        }
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // The first active camera marked main, or null.
    Camera* MainCamera() const;

    // ---- routines
    RoutineHandle StartRoutine(Node& owner, Routine routine);
    void StopRoutines(const Node& owner);

    // ---- frame
    void Tick(float realDeltaSeconds);
    // Runs `callback` and logs instead of letting an exception escape; true when it ran
    // to the end.
    bool Guard(const std::function<void()>& callback, std::string_view what);
    // The same for a lifecycle call of a component; the log names the phase and the node.
    template <class F>
    bool GuardComponent(const Component& component, std::string_view phase, F&& callback) {
        try {
            callback();
            return true;
        } catch (const std::exception& error) {
            LogFailure(phase, &component, error);
            return false;
        }
    }

    // ---- subsystems
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Tweens& tweens() { return *tweens_; }
    Physics& physics() { return physics_; }
    const Physics& physics() const { return physics_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    UI& ui() { return ui_; }
    const UI& ui() const { return ui_; }
    Random& random() { return random_; }
    const Platform& platform() const { return platform_; }
    // The visible texts: empty (every label shows its key) until a table is set.
    const Strings& strings() const { return strings_; }
    void SetStrings(Strings strings);
    // Switches the language and shows every table text of every label in it at once.
    void SetLanguage(std::string_view language);

    Vec2 ScreenSize() const { return screenSize_; }
    // Lays the screen-space canvases out again at once.
    void SetScreenSize(const Vec2& size);

private:
    friend class Node;
    friend class Component;
    template <class T>
    static bool IsA(const Component& component) {
        return ComponentAs<const T>(&component) != nullptr;
    }
    void LogFailure(std::string_view what, const Component* component, const std::exception& error) const;
    void RegisterComponent(Component& component);
    // Runs OnDisable and OnDestroy down the subtree, parents first.
    void RunDestroyCallbacks(Node& node);
    // Kills the tweens, delayed calls and routines linked to the node or a descendant.
    void CancelLinked(const Node& node);
    const std::vector<Ref<Component>>& ComponentsInCreationOrder() const;
    // Every component of a type, in creation order (dead ones read as null). The list is
    // built at the first look-up and then kept up to date: a new component of the type is
    // appended, dead ones are dropped at the next look-up after a destruction. So a tap
    // after a bus leaves does not scan every component of the scene again.
    const std::vector<Ref<Component>>& ComponentsOfType(std::type_index type, bool (*isOfType)(const Component&)) const;
    void DestroyNow(Node& node);
    // A component that became enabled before its first Start waits for the next start phase.
    void QueueStart(Component& component);
    void RunStarts();
    void RunUpdates();

    Platform platform_;
    Strings strings_;
    Clock clock_;
    std::unique_ptr<Tweens> tweens_;
    Physics physics_;
    Input input_;
    UI ui_;
    Random random_;
    Vec2 screenSize_{1080.0f, 1920.0f};
    std::vector<std::unique_ptr<Node>> roots_;
    mutable std::vector<Ref<Component>> components_;  // creation order; dead ones pruned
    // Bumped whenever components are freed; the lists drop their dead entries when it moved.
    std::uint64_t destroyGeneration_ = 0;
    mutable std::uint64_t prunedAtGeneration_ = 0;
    struct TypeList {
        bool (*isOfType)(const Component&) = nullptr;
        std::uint64_t prunedAtGeneration = 0;
        std::vector<Ref<Component>> components;
    };
    mutable std::unordered_map<std::type_index, TypeList> componentsByType_;
    // Enabled components that have not started, by instance id (which is creation order).
    std::map<int, Ref<Component>> toStart_;
    // Started components whose class updates, by instance id; one that turns out not to
    // override Update leaves the list after its first call.
    std::vector<std::pair<int, Ref<Component>>> updating_;
    std::vector<Ref<Node>> pendingDestroy_;
    struct RoutineRunner;
    std::unique_ptr<RoutineRunner> routines_;
};

}  // namespace engine
