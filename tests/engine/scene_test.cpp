/*
 * Tests the life of nodes and components in a scene, with probes that write their callbacks into a
 * shared list. Adding a component to an active node runs Awake and OnEnable at once; Start and
 * Update wait for Tick, which calls them in the order the components were added. Destroy marks a
 * node and cancels its tweens and routines immediately, but the node itself goes at the end of the
 * frame, when each Ref to it turns empty. Look-ups, unique ids, reparenting and the handling of
 * exceptions are covered too.
 */
#include "engine/scene.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

using engine::Component;
using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::Vec3;

using Events = std::vector<std::string>;

// Writes every lifecycle call into a shared list, tagged with its name.
struct Probe : Component {
    Probe(Events& out, std::string tag) : events(out), name(std::move(tag)) {}
    void Awake() override { events.push_back(name + " awake"); }
    void OnEnable() override { events.push_back(name + " enable"); }
    void Start() override { events.push_back(name + " start"); }
    void Update(float) override { events.push_back(name + " update"); }
    void OnDisable() override { events.push_back(name + " disable"); }
    void OnDestroy() override { events.push_back(name + " destroy"); }
    // Only a reference: the list must outlive the probe, because OnDestroy still writes to it.
    Events& events;
    std::string name;
};

// Updates twice, then has nothing left to do.
struct TwoUpdates final : Component {
    explicit TwoUpdates(Events& out) : events(out) {}
    void Update(float) override {
        events.push_back("two update");
        // Called from inside its own Update, so the scene has to cope with a component leaving the
        // update list while it is walking it.
        if (++updates == 2) StopUpdates();
    }
    Events& events;
    int updates = 0;
};

struct FinalProbe final : Probe {
    using Probe::Probe;
};

struct SceneTest : ::testing::Test {
    Events events;  // outlives the scene, whose teardown still reports OnDestroy
    Scene scene;
};

TEST_F(SceneTest, StartsBeforeFirstUpdateThenUpdatesInCreationOrder) {
    Node& b = scene.CreateNode("b");
    // The node a is a child of b but gets its component first, so the expected order can only come
    // from component creation, not from the hierarchy.
    Node& a = scene.CreateNode("a", &b);
    a.AddComponent<Probe>(events, "first");
    b.AddComponent<Probe>(events, "second");
    EXPECT_EQ(events, (Events{"first awake", "first enable", "second awake", "second enable"}));
    events.clear();
    scene.Tick(0.1f);
    // Both starts come before either update, so an Update can count on components added earlier or
    // later in the same frame having started.
    EXPECT_EQ(events, (Events{"first start", "second start", "first update", "second update"}));
    events.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(events, (Events{"first update", "second update"}));
}

TEST_F(SceneTest, AComponentThatStopsItsUpdatesIsNotUpdatedAgainWhileTheOthersGoOn) {
    Node& node = scene.CreateNode("n");
    node.AddComponent<Probe>(events, "before");
    node.AddComponent<TwoUpdates>(events);
    node.AddComponent<Probe>(events, "after");
    // Uses up the starts and the first update. The second update of TwoUpdates then falls in the
    // first of the three frames below, and it is missing from the other two.
    scene.Tick(0.1f);
    events.clear();
    for (int frame = 0; frame < 3; ++frame) scene.Tick(0.1f);
    EXPECT_EQ(events, (Events{"before update", "two update", "after update", "before update", "after update",
                              "before update", "after update"}));
}

TEST_F(SceneTest, InactiveOrDisabledComponentsWaitForTheirStart) {
    Node& parent = scene.CreateNode("parent");
    Node& child = scene.CreateNode("child", &parent);
    auto& probe = child.AddComponent<Probe>(events, "p");
    // Switching off the parent disables the probe on the child as well; that event is cleared, as
    // the test is about Start.
    parent.SetActive(false);
    events.clear();
    scene.Tick(0.1f);
    EXPECT_TRUE(events.empty());
    parent.SetActive(true);
    probe.SetEnabled(false);
    scene.Tick(0.1f);
    // Both events come from the two setters. The probe is disabled again before the tick, so its
    // Start is still owed.
    EXPECT_EQ(events, (Events{"p enable", "p disable"}));
    events.clear();
    probe.SetEnabled(true);
    scene.Tick(0.1f);
    // The delayed Start comes in the first tick that finds the probe enabled, ahead of its Update.
    EXPECT_EQ(events, (Events{"p enable", "p start", "p update"}));
}

TEST_F(SceneTest, SetActiveNotifiesOnlyComponentsWhoseStateChanges) {
    Node& root = scene.CreateNode("root");
    Node& child = scene.CreateNode("child", &root);
    Node& grandchild = scene.CreateNode("grandchild", &child);
    root.AddComponent<Probe>(events, "root");
    child.AddComponent<Probe>(events, "child");
    auto& off = grandchild.AddComponent<Probe>(events, "off");
    // A component disabled by itself is not told about changes to its nodes, so "off" is absent
    // from the lists below.
    off.SetEnabled(false);
    events.clear();

    root.SetActive(false);
    EXPECT_EQ(events, (Events{"root disable", "child disable"}));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // The node's own flag is untouched; only the state it inherits from its ancestors has changed.
    EXPECT_TRUE(grandchild.activeSelf());
    events.clear();
    child.SetActive(false);  // already off through its parent: nothing changes
    root.SetActive(true);
    // The child's own flag is now off, so it stays inactive when the root returns and its probe is
    // not notified.
    EXPECT_EQ(events, Events{"root enable"});
}

TEST_F(SceneTest, DestroyAtTheEndOfTheFrame) {
    Node& doomed = scene.CreateNode("doomed");
    Node& child = scene.CreateNode("child", &doomed);
    child.AddComponent<Probe>(events, "child");
    auto& probe = doomed.AddComponent<Probe>(events, "doomed");
    struct Destroyer : Component {
        Node* victim = nullptr;
        bool seenDestroying = false;
        void Update(float) override {
            // In the first tick there is no victim yet, so that frame only starts the components.
            if (!victim) return;
            scene().Destroy(*victim);
            // The mark is set as soon as Destroy returns, while the victim can still be used.
            seenDestroying = victim->IsDestroying();
            victim = nullptr;
        }
    };
    Node& other = scene.CreateNode("other");
    auto& destroyer = other.AddComponent<Destroyer>();
    scene.Tick(0.1f);
    destroyer.victim = &doomed;
    Ref<Node> nodeRef(&doomed);
    Ref<Node> childRef(&child);
    Ref<Probe> probeRef(&probe);
    events.clear();
    scene.Tick(0.1f);
    EXPECT_TRUE(destroyer.seenDestroying);
    // Updated before the destroyer ran (creation order), then torn down after the frame.
    EXPECT_EQ(events, (Events{"child update", "doomed update", "doomed disable", "doomed destroy", "child disable",
                              "child destroy"}));
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 0u);
}

TEST_F(SceneTest, DestroyingANodeCancelsWhatIsLinkedToIt) {
    Node& doomed = scene.CreateNode("doomed");
    Node& child = scene.CreateNode("child", &doomed);
    Node& survivor = scene.CreateNode("survivor");
    // Builds a callback that holds its own copy of the name, since it runs long after record has
    // returned.
    auto record = [this](std::string name) { return [this, name] { events.push_back(name); }; };
    scene.tweens().MoveTo(child, Vec3(1, 0, 0), 0.5f).OnComplete(record("child tween"));
    scene.tweens().Sequence(doomed).AppendCallback(record("sequence"));
    // The last argument ties the call to the child. The free call below has no owner and therefore
    // survives.
    scene.tweens().DelayedCall(0.5f, record("owned call"), &child);
    scene.tweens().DelayedCall(0.5f, record("free call"));
    scene.tweens().MoveTo(survivor, Vec3(1, 0, 0), 0.5f).OnComplete(record("survivor tween"));
    auto routine = [](Events& out) -> engine::Routine {
        co_await engine::NextFrame{};
        out.push_back("routine");
    };
    auto handle = scene.StartRoutine(child, routine(events));
    Ref<Node> ref(&child);
    scene.Destroy(doomed);
    // Cancelling does not wait for the frame to end, and it reaches the descendants of the
    // destroyed node.
    EXPECT_EQ(scene.tweens().CountTarget(child), 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(ref);  // still there until the frame ends
    // One second is longer than the delays and durations of 0.5, so whatever was not cancelled
    // completes in this tick.
    scene.Tick(1.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(events, (Events{"free call", "survivor tween"}));
}

TEST_F(SceneTest, DestroyImmediateGoesNow) {
    Node& parent = scene.CreateNode("parent");
    Node& doomed = scene.CreateNode("doomed", &parent);
    doomed.AddComponent<Probe>(events, "p");
    Ref<Node> ref(&doomed);
    events.clear();
    scene.DestroyImmediate(doomed);
    EXPECT_FALSE(ref);
    // The parent's list of children is updated too, so it holds no pointer to the destroyed node.
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(events, (Events{"p disable", "p destroy"}));
}

TEST_F(SceneTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update(float) override { throw std::runtime_error("Service not available."); }
    };
    engine::LogCapture log;
    Node& node = scene.CreateNode("board");
    node.AddComponent<Thrower>();
    node.AddComponent<Probe>(events, "after");
    bool tweenDone = false;
    // The failing call is queued first, so the second one shows that the remaining callbacks still
    // run.
    scene.tweens().DelayedCall(0.0f, [] { throw std::runtime_error("delayed failure"); });
    scene.tweens().DelayedCall(0.0f, [&] { tweenDone = true; });
    events.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(events, (Events{"after start", "after update"}));
    EXPECT_TRUE(tweenDone);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Service not available."), 1);
    // The error from Update names the node it happened on; the delayed call has no node, so the
    // count stays at one.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "board"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "delayed failure"), 1);
    // Guard swallows the exception and reports it through its result: false after a throw, true
    // otherwise.
    EXPECT_FALSE(scene.Guard([] { throw std::logic_error("boom"); }, "test"));
    EXPECT_TRUE(scene.Guard([] {}, "test"));
}

TEST_F(SceneTest, FindByNameAndType) {
    Node& root = scene.CreateNode("root");
    Node& hidden = scene.CreateNode("hidden", &root);
    scene.CreateNode("leaf", &hidden);
    hidden.AddComponent<Probe>(events, "p");
    hidden.SetActive(false);
    // The leaf's own flag is on, but its parent is hidden, and Find skips nodes that are inactive
    // through an ancestor unless asked to include them.
    EXPECT_EQ(scene.Find("leaf"), nullptr);
    ASSERT_NE(scene.Find("leaf", true), nullptr);
    // FindChild searches below the direct children and also returns inactive nodes.
    EXPECT_EQ(root.FindChild("leaf"), scene.Find("leaf", true));
    EXPECT_TRUE(scene.FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 1u);

    // A look-up by a class finds its subclasses too; one by a final class only that class.
    auto& finalProbe = root.AddComponent<FinalProbe>(events, "f");
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(scene.FindObjectsOfType<FinalProbe>(true), (std::vector<FinalProbe*>{&finalProbe}));
}

TEST_F(SceneTest, InstanceIdsAreUnique) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    auto& c = a.AddComponent<Probe>(events, "c");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    // Nodes and components draw on the same ids, so a component cannot share one with its own
    // node.
    EXPECT_NE(a.GetInstanceID(), c.GetInstanceID());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldTransformWhenAsked) {
    Node& from = scene.CreateNode("from");
    Node& to = scene.CreateNode("to");
    to.SetLocalPosition(Vec3(5, 0, 0));
    to.SetLocalEulerAngles(Vec3(0, 90, 0));
    to.SetLocalScale(Vec3(2));
    Node& child = scene.CreateNode("child", &from);
    child.SetLocalPosition(Vec3(1, 2, 3));
    child.SetParent(&to);
    // By default the local values are recomputed so that the child does not move. Under a parent
    // of scale 2 its local scale must become 0.5 for the world scale to stay 1.
    EXPECT_NEAR(glm::distance(child.position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(child.lossyScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(from.childCount(), 0u);
    child.SetParent(&from, false);
    // With false the local values are kept and the child may move. The node "from" sits at the
    // origin, unturned and unscaled, so world and local position are equal.
    EXPECT_NEAR(glm::distance(child.position(), child.localPosition()), 0.0f, 1e-5f);
    // A node as its own parent would make the hierarchy a loop.
    EXPECT_THROW(to.SetParent(&to), std::invalid_argument);
}

}  // namespace
