/*
 * Forms the scene tree: a node owns its children, the scene owns the roots, and parent pointers
 * only look upwards. Local position, rotation and scale are what is stored; world values are
 * derived through the parents, and world setters convert back to local ones. Matrices are cached
 * until transformEpoch_ changes. Changes of activity or parent run down the subtree so that
 * components can update their enabled state.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene.hpp"

namespace engine {
namespace {

// Divides component-wise, keeping `fallback` where the divisor is zero.
Vec3 SafeDivide(const Vec3& a, const Vec3& b, const Vec3& fallback) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = b[i] != 0.0f ? a[i] / b[i] : fallback[i];
    return out;
}

}  // namespace

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

// One inactive ancestor is enough to make the whole subtree inactive, whatever the nodes' own
// flags say.
bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    RefreshEnabledState();
}

bool Node::IsDestroying() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->destroying_) return true;
    return false;
}

// A null parent makes the node a root. The check for a cycle comes before any change, so a throw
// leaves the tree as it was.
void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (const Node* p = parent; p; p = p->parent_)
        if (p == this) throw std::invalid_argument("Node::SetParent: a node cannot go under itself");

    // Read now, because these values depend on the old parent chain.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
    // Ownership is taken out before the slot is erased; erasing a slot that still owned the node
    // would delete it in the middle of this call.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : scene_->roots_;
    to.push_back(std::move(self));
    parent_ = parent;
    TransformChanged();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0 no local value can restore it, so the old one stays.
        SetLocalScale(parent ? SafeDivide(worldScale, parent->lossyScale(), localScale_) : worldScale);
    }
    RefreshEnabledState();
}

// Searches depth first and skips this node itself: a match deep under the first child is found
// before a second child of the same name.
Node* Node::FindChild(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

void Node::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

Vec3 Node::localEulerAngles() const { return ToEulerDegrees(localRotation_); }

Vec3 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::SetPosition(const Vec3& worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(const Quat& worldRotation) {
    // World rotation is parent times local, so the inverse of the parent goes on the left.
    // Normalizing keeps rounding errors from building up.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation);
}

// A plain product per axis that ignores rotation: parent (2, 2, 2) with local (1, 3, 1) gives (2,
// 6, 2).
Vec3 Node::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Mat4 Node::localToWorld() const {
    if (worldMatrixEpoch_ != transformEpoch_) {
        // Applied from right to left: scale, then rotation, then translation, then the parent's
        // matrix.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
        worldMatrixEpoch_ = transformEpoch_;
    }
    return worldMatrix_;
}

Mat4 Node::worldToLocal() const {
    if (inverseWorldMatrixEpoch_ != transformEpoch_) {
        inverseWorldMatrix_ = glm::inverse(localToWorld());
        inverseWorldMatrixEpoch_ = transformEpoch_;
    }
    return inverseWorldMatrix_;
}

Vec3 Node::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Node::InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

Vec3 Node::forward() const { return rotation() * Vec3(0, 0, 1); }

// A point practically at the node's own position gives no direction, and LookRotation then yields
// the identity.
void Node::LookAt(const Vec3& worldPoint, const Vec3& up) { SetRotation(LookRotation(worldPoint - position(), up)); }

// The component is owned, linked to its node and registered before Awake runs, so Awake can
// already use them. Awake may also destroy the component, hence the check of the reference before
// SyncEnabled.
void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(c);
    Ref<Component> alive(&c);
    c.awake_ = true;
    scene_->GuardComponent(c, "Awake", [&c] { c.Awake(); });
    if (alive) c.SyncEnabled();
}

void Node::RefreshEnabledState() {
    // Works on a list of references, since a component's reaction may add or remove others and
    // upset a loop over the real list. Those destroyed meanwhile are skipped. The children below
    // are handled the same way, listed only after the components have run.
    std::vector<Ref<Component>> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.emplace_back(c.get());
    for (auto& c : components)
        if (c) c->SyncEnabled();
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    for (auto& child : children)
        if (child) child->RefreshEnabledState();
}

}  // namespace engine
