/*
 * Walk gathers the scene into a Frame of mesh instances, burst cubes and canvases. Draw then sends
 * the meshes through one shared instance buffer and draws the canvases recursively, node by node.
 * Images, label pieces and interface particles all end in DrawQuad, which draws a unit square with
 * a shape number telling the fragment shader what to paint. UseShape tracks the bound interface
 * program in programInUse_, so code that binds another program must reset it to -1. Draw restores
 * depth writes before it ends, because the next clear depends on them.
 */
#include "app/desktop/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/animation_pose.hpp"
#include "app/desktop/effect_burst.hpp"
#include "app/desktop/label_layout.hpp"
#include "app/desktop/mesh_data.hpp"
#include "app/desktop/shaders.hpp"
#include "engine/camera.hpp"
#include "engine/node.hpp"

namespace desktop {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The constructor fills a buffer for each kind listed here, and DrawMeshes groups opaque instances
// by going through the same list. An opaque mesh of a kind left out would not be drawn.
constexpr std::array<engine::Mesh, 7> kMeshes{engine::Mesh::Cube,  engine::Mesh::Sphere, engine::Mesh::Cylinder,
                                              engine::Mesh::Capsule, engine::Mesh::Quad,  engine::Mesh::Plane,
                                              engine::Mesh::Cone};
constexpr Color kBackground{0.27f, 0.29f, 0.32f, 1.0f};
constexpr float kBurstReach = 0.9f;       // scene units
constexpr float kBurstCube = 0.16f;       // scene units
constexpr float kUiBurstReach = 160.0f;   // interface units
constexpr float kUiBurstSquare = 22.0f;   // interface units
constexpr float kUnusableShade = 0.5f;    // brightness of a button that takes no taps

// These numbers reach the shader as kShape, so its branches must use the same ones. RestartButton
// has to stay last, as UseShape checks kShapeCount against it.
enum Shape {
    Plain = 0,
    Rounded = 1,
    CoinIcon = 2,
    Disc = 3,
    TextRun = 4,
    Padlock = 5,
    Hand = 6,
    UndoIcon = 7,
    GearButton = 8,
    CloseButton = 9,
    Pill = 10,
    AngrySign = 11,
    FirstSymbol = 12,  // ten symbols, 12 to 21
    Heart = 22,
    RestartButton = 23
};

// The colour symbols' sprites, in the shapes' order from FirstSymbol.
constexpr std::array<const char*, 10> kSymbolSprites{"symbol_circle",  "symbol_triangle", "symbol_square",
                                                     "symbol_star",    "symbol_cross",    "symbol_diamond",
                                                     "symbol_heart",   "symbol_hexagon",  "symbol_plus",
                                                     "symbol_ring"};

// Exact names are tried before fragments of names, and the first match wins. Any other name that
// is not empty gives a rounded panel.
int ShapeFor(const std::string& sprite) {
    if (sprite.empty()) return Plain;
    if (sprite == "coin") return CoinIcon;
    if (sprite == "lock") return Padlock;
    if (sprite == "undo") return UndoIcon;
    if (sprite == "settings") return GearButton;
    if (sprite == "close") return CloseButton;
    if (sprite == "heart") return Heart;
    if (sprite == "restart") return RestartButton;
    if (sprite == "angry") return AngrySign;
    // This must come before the searches below: "symbol_circle" is entry 0 and gives 12, whereas
    // the search for "circle" would make it a Disc.
    for (std::size_t i = 0; i < kSymbolSprites.size(); ++i)
        if (sprite == kSymbolSprites[i]) return FirstSymbol + static_cast<int>(i);
    if (sprite.find("track") != std::string::npos) return Pill;
    if (sprite.find("finger") != std::string::npos || sprite.find("hand") != std::string::npos) return Hand;
    if (sprite.find("circle") != std::string::npos || sprite.find("dot") != std::string::npos) return Disc;
    return Rounded;
}

// Read from right to left: a point is scaled, then rotated, then moved, all in the parent's space.
Mat4 LocalMatrix(const engine::Node& node) {
    return glm::translate(Mat4(1.0f), node.localPosition()) * glm::mat4_cast(node.localRotation()) *
           glm::scale(Mat4(1.0f), node.localScale());
}

// The enumerator's value is the index into meshes_ and the groups of DrawMeshes, so the values
// must stay within 0 to 6.
std::size_t MeshIndex(engine::Mesh mesh) { return static_cast<std::size_t>(mesh); }

// The inverse transpose keeps normals at right angles to their surface under uneven scale: a scale
// of (2, 1, 1) multiplies a normal's x by 0.5, not 2. The result is not of unit length.
glm::mat3 NormalMatrix(const Mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

// A node without a UIRect counts as a square of 100 by 100 units around its origin.
Rect RectOf(const engine::Node& node) {
    if (const auto* rect = node.GetComponent<engine::UIRect>()) return rect->LocalRect();
    return {Vec2(-50.0f), Vec2(50.0f)};
}

bool IsRootCanvas(const engine::Node& node) {
    return !node.parent() || !node.parent()->GetComponentInParent<engine::Canvas>();
}

// Gives -1 when the effect is not playing or its last play time is negative. It counts on the
// clock's real time, as does the frame time used for animation.
double BurstElapsed(const engine::Effect& effect) {
    if (!effect.IsPlaying() || effect.LastPlayTime() < 0) return -1;
    return effect.scene().clock().realTime() - effect.LastPlayTime();
}

// Whether the mesh encloses a solid: a quad and a plane have one side only.
bool IsClosed(engine::Mesh mesh) { return mesh != engine::Mesh::Quad && mesh != engine::Mesh::Plane; }

// The determinant is negative when an odd number of axes is flipped: scale (-1, 1, 1) gives -1,
// while (-1, -1, 1) gives 1 and leaves the triangles' winding as it was.
bool IsMirrored(const Mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

// Panels, buttons, the tutorial's dimming and text cover most of the pixels the interface
// draws: they get programs of their own. The small icons share the program of all shapes,
// as every program costs its compilation and some of the driver's memory.
bool HasOwnProgram(int shape) { return shape == Plain || shape == Rounded || shape == TextRun || shape == Pill; }

// Both variants share one body. As a constant, kShape lets the shader compiler drop the branches
// of other shapes; as a uniform, it can change from quad to quad. The declaration follows the
// #version line because GLSL requires that directive first.
std::string UiFragmentSource(int shape, bool allShapes) {
    const std::string declaration =
        allShapes ? std::string("uniform int kShape;\n") : "const int kShape = " + std::to_string(shape) + ";\n";
    return "#version 330 core\n" + declaration + shaders::kUiFragmentBody;
}

}  // namespace

// The member program is declared before uniforms and so is built first, which the lookups here
// depend on. Where kShape is a constant there is no such uniform, and UseShape sets it for the
// program of all shapes only.
Renderer::UiProgram::UiProgram(int shape)
    : program(shaders::kUiVertex, UiFragmentSource(shape, shape == kAllShapes).c_str()),
      uniforms{program.Uniform("uTransform"), program.Uniform("uRect"), program.Uniform("uUv"),
               program.Uniform("kShape"),     program.Uniform("uColor"), program.Uniform("uSize"),
               program.Uniform("uFill")} {
    // A uniform is set on the program in use, so this must come first. It also leaves the new
    // program bound, which the caller has to allow for.
    program.Use();
    GlProgram::Set(program.Uniform("uTexture"), 0);
}

const Renderer::UiUniforms& Renderer::UseShape(int shape) {
    // Keeps the slot of the program of all shapes, index 24, just past the last shape, 23.
    static_assert(kShapeCount == RestartButton + 1);
    const auto own = static_cast<std::size_t>(shape);
    const std::size_t index = uiPrograms_[own] ? own : static_cast<std::size_t>(kAllShapes);
    // Only notes the wish; this quad is still drawn with the program of all shapes, and compiling
    // waits until the frame's drawing is done.
    if (!uiPrograms_[own] && HasOwnProgram(shape)) shapeWanted_[own] = true;
    const UiProgram& program = *uiPrograms_[index];
    if (programInUse_ != static_cast<int>(index)) {
        program.program.Use();
        programInUse_ = static_cast<int>(index);
    }
    // Set on every call, even when the program was already bound, since the previous quad may have
    // had another shape.
    if (index == static_cast<std::size_t>(kAllShapes)) GlProgram::Set(program.uniforms.shape, shape);
    return program.uniforms;
}

// Takes the lowest number first. If Plain (0) and Pill (10) are first wanted in the same frame,
// Plain is compiled after that frame and Pill after the next. Wishes are never cleared; a shape
// already compiled is passed over.
void Renderer::CompileOneWantedShape() {
    for (int shape = 0; shape < kShapeCount; ++shape) {
        const auto index = static_cast<std::size_t>(shape);
        if (!shapeWanted_[index] || uiPrograms_[index]) continue;
        uiPrograms_[index] = std::make_unique<UiProgram>(shape);
        // Building the program has bound it, so the remembered index is no longer true.
        programInUse_ = -1;
        return;
    }
}

Renderer::Renderer(TextCache& text)
    : text_(text), meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment) {
    const GlProgram& m = meshProgram_;
    mesh_ = {m.Uniform("uViewProjection"), m.Uniform("uLight")};
    // UseShape falls back on this program for any shape without its own, so it must exist before
    // the first quad.
    uiPrograms_[kAllShapes] = std::make_unique<UiProgram>(kAllShapes);
    glGenBuffers(1, &instanceVbo_);
    for (engine::Mesh mesh : kMeshes) {
        const IndexedMesh indexed = IndexTriangles(BuildMesh(mesh));
        const std::vector<MeshVertex>& vertices = indexed.vertices;
        MeshBuffer& buffer = meshes_[MeshIndex(mesh)];
        glGenVertexArrays(1, &buffer.vao);
        glGenBuffers(1, &buffer.vbo);
        glGenBuffers(1, &buffer.ebo);
        glBindVertexArray(buffer.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        // The vertex array records its index buffer, so this has to be bound while buffer.vao is.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.ebo);
        // The 16-bit indices must match the GL_UNSIGNED_SHORT in DrawInstances.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.indices.size() * sizeof(std::uint16_t)),
                     indexed.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, face)));
        buffer.count = static_cast<GLsizei>(indexed.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Ten locations carry one Instance: four model columns, three normal matrix columns, two
        // colours and the flags. A divisor of 1 advances them once per instance instead of once
        // per vertex. Their pointers are left to BindInstances, which sets them for each draw.
        for (GLuint location = 3; location <= 12; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    // Two triangles covering the unit square, as six corners without indices.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// The context must still be current here, as the buffer names belong to it.
Renderer::~Renderer() {
    for (MeshBuffer& buffer : meshes_) {
        glDeleteBuffers(1, &buffer.vbo);
        glDeleteBuffers(1, &buffer.ebo);
        glDeleteVertexArrays(1, &buffer.vao);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
}

void Renderer::Draw(const engine::Scene& scene, int width, int height) {
    viewport_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    glViewport(0, 0, width, height);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Frame frame;
    frame.time = scene.clock().realTime();
    if (const engine::Camera* camera = scene.MainCamera()) {
        frame.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        frame.cameraPosition = camera->node().position();
    }
    const bool hasCamera = scene.MainCamera() != nullptr;
    // Without a main camera the walk still gathers everything, but only the screen canvases are
    // drawn.
    for (const auto& root : scene.roots()) Walk(*root, Mat4(1.0f), frame);

    if (hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        meshProgram_.Use();
        GlProgram::Set(mesh_.viewProjection, frame.viewProjection);
        GlProgram::Set(mesh_.light, glm::normalize(Vec3(0.35f, 1.0f, -0.6f)));
        DrawMeshes(frame.meshes);
        // Canvases are tested against the meshes' depth but write none, so quads lying in the same
        // plane simply cover each other in drawing order.
        glDepthMask(GL_FALSE);
        // The mesh program was bound without UseShape knowing; a stale index here could make it
        // skip the bind and draw quads with the mesh program.
        programInUse_ = -1;
        DrawWorldCanvases(frame);
        // glClear obeys this mask too: left off, the next frame would start with this frame's
        // depths.
        glDepthMask(GL_TRUE);
    }

    glDisable(GL_DEPTH_TEST);
    // Stability keeps the walk's order among equals: canvases A, B, C with orders 1, 0, 1 are
    // drawn B, A, C.
    std::stable_sort(frame.screenCanvases.begin(), frame.screenCanvases.end(),
                     [](const CanvasDraw& a, const CanvasDraw& b) { return a.sortingOrder < b.sortingOrder; });
    // One unit is one pixel with the origin at the bottom left, so a canvas's model matrix must
    // give pixels.
    const Mat4 screen = glm::ortho(0.0f, viewport_.x, 0.0f, viewport_.y, -1000.0f, 1000.0f);
    for (const CanvasDraw& canvas : frame.screenCanvases)
        DrawInterface(*canvas.node, canvas.model, screen, 1.0f);
    glBindVertexArray(0);
    text_.EndFrame();
    if (drawn_ > 0) CompileOneWantedShape();
    ++drawn_;
}

// Both passes keep the order in which Walk found the canvases. GetComponent is dereferenced
// without a check because Walk records only nodes that have a Canvas.
void Renderer::DrawWorldCanvases(const Frame& frame) {
    const auto onTop = [](const CanvasDraw& canvas) { return canvas.node->GetComponent<engine::Canvas>()->drawOnTop; };
    for (const CanvasDraw& canvas : frame.worldCanvases)
        if (!onTop(canvas)) DrawInterface(*canvas.node, canvas.model, frame.viewProjection, 1.0f);
    // Signs over the heads stay in sight whatever stands in front of them.
    glDisable(GL_DEPTH_TEST);
    for (const CanvasDraw& canvas : frame.worldCanvases)
        if (onTop(canvas)) DrawInterface(*canvas.node, canvas.model, frame.viewProjection, 1.0f);
    glEnable(GL_DEPTH_TEST);
}

// An inactive node hides its whole subtree. The walk also stops at a canvas it records, leaving
// everything below to DrawInterface; meshes under such a canvas are therefore not drawn.
void Renderer::Walk(const engine::Node& node, const Mat4& parent, Frame& frame) const {
    if (!node.activeSelf() || node.IsDestroying()) return;
    Mat4 model = parent * LocalMatrix(node);
    if (const auto* canvas = node.GetComponent<engine::Canvas>(); canvas && canvas->IsEnabled()) {
        if (canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) {
            frame.worldCanvases.push_back({&node, model, canvas->sortingOrder});
            return;
        }
        if (IsRootCanvas(node)) {
            frame.screenCanvases.push_back({&node, node.localToWorld(), canvas->sortingOrder});
            return;
        }
    }
    // The pose is multiplied on the right, so it acts in the node's own space, before its scale,
    // rotation and position. Children inherit it, as they are walked with this same matrix.
    if (const auto* animator = node.GetComponent<engine::Animator>(); animator && animator->IsEnabled())
        model = model * AnimationPose(animator->CurrentState(), frame.time, animator->GetInstanceID());
    for (const auto* renderer : node.GetComponents<engine::MeshRenderer>()) {
        if (!renderer->IsEnabled() || renderer->materials.empty()) continue;
        const bool two = renderer->materials.size() > 1;
        const Color color = renderer->materials[0].color;
        // With a single material the inner colour repeats the first and flags.x stays 0; materials
        // past the second are ignored. Column 3 of the model is its position, so depth is measured
        // to the node's origin, not its nearest surface.
        frame.meshes.push_back({renderer->mesh,
                                {model, NormalMatrix(model), color, two ? renderer->materials[1].color : color,
                                 {two ? 1.0f : 0.0f, 0.0f}},
                                glm::distance(Vec3(model[3]), frame.cameraPosition)});
    }
    for (const auto* effect : node.GetComponents<engine::Effect>())
        if (effect->IsEnabled()) AddBurst(*effect, model, frame);
    for (const auto& child : node.children()) Walk(*child, model, frame);
}

void Renderer::AddBurst(const engine::Effect& effect, const Mat4& model, Frame& frame) const {
    const Vec3 origin(model[3]);
    for (const Particle& particle : BurstParticles(BurstElapsed(effect), effect.GetInstanceID())) {
        // Only the position is taken from the model, so the node's rotation and scale do not
        // affect its burst. An offset of (1, 0, 0) with size 0.5 gives a cube scaled to 0.08,
        // placed 0.9 along x.
        const Mat4 cube = glm::scale(glm::translate(Mat4(1.0f), origin + particle.offset * kBurstReach),
                                     Vec3(kBurstCube * particle.size));
        frame.meshes.push_back({engine::Mesh::Cube,
                                {cube, NormalMatrix(cube), particle.color, particle.color, {0.0f, 1.0f}},
                                glm::distance(origin, frame.cameraPosition)});
    }
}

void Renderer::DrawMeshes(const std::vector<MeshDraw>& draws) {
    // The buffer holds the opaque instances grouped by mesh (those not mirrored, then the
    // mirrored ones), then the translucent ones in drawing order.
    std::vector<Instance> instances;
    // Each draw lands in the buffer once, either in an opaque group or among the translucent.
    instances.reserve(draws.size());
    struct Group {
        std::size_t first = 0, count = 0;
    };
    std::array<std::array<Group, 2>, kMeshes.size()> groups{};
    for (engine::Mesh mesh : kMeshes) {
        for (const bool mirrored : {false, true}) {
            Group& group = groups[MeshIndex(mesh)][mirrored];
            // With two plain cubes, one mirrored cube and one plain sphere, the groups start at 0,
            // 2 and 3 with counts 2, 1 and 1; groups without instances have count 0 and are
            // skipped below. Only the first colour's alpha decides what is opaque.
            group.first = instances.size();
            for (const MeshDraw& draw : draws)
                if (draw.mesh == mesh && draw.instance.color.a >= 1.0f && IsMirrored(draw.instance.model) == mirrored)
                    instances.push_back(draw.instance);
            group.count = instances.size() - group.first;
        }
    }
    std::vector<const MeshDraw*> translucent;
    for (const MeshDraw& draw : draws)
        if (draw.instance.color.a < 1.0f) translucent.push_back(&draw);
    // Blending needs the far ones drawn first. The pointers lead into draws, which does not change
    // during this call. Cubes of one burst share a depth and keep their order.
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const MeshDraw* a, const MeshDraw* b) { return a->depth > b->depth; });
    const std::size_t firstTranslucent = instances.size();
    for (const MeshDraw* draw : translucent) instances.push_back(draw->instance);
    if (instances.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    // An opaque closed mesh hides the faces turned away from the camera behind its others:
    // they are culled, which halves what a software renderer rasterises. A mirrored
    // instance turns its triangles the other way round.
    glCullFace(GL_BACK);
    for (engine::Mesh mesh : kMeshes) {
        for (const bool mirrored : {false, true}) {
            const Group& group = groups[MeshIndex(mesh)][mirrored];
            if (group.count == 0) continue;
            if (IsClosed(mesh)) {
                glEnable(GL_CULL_FACE);
                glFrontFace(mirrored ? GL_CW : GL_CCW);
            } else {
                glDisable(GL_CULL_FACE);
            }
            BindInstances(mesh, group.first);
            DrawInstances(mesh, static_cast<GLsizei>(group.count));
        }
    }
    // Translucent meshes show their far sides too, and interface quads must not be culled
    // whichever way they face.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_FALSE);
    // One call each, because the order by depth may alternate between kinds of mesh. Without depth
    // writes, a translucent mesh does not cut holes in those that cross it.
    for (std::size_t i = 0; i < translucent.size(); ++i) {
        BindInstances(translucent[i]->mesh, firstTranslucent + i);
        DrawInstances(translucent[i]->mesh, 1);
    }
    glDepthMask(GL_TRUE);
}

void Renderer::DrawInstances(engine::Mesh mesh, GLsizei instances) const {
    glDrawElementsInstanced(GL_TRIANGLES, meshes_[MeshIndex(mesh)].count, GL_UNSIGNED_SHORT, nullptr, instances);
}

// OpenGL 3.3 has no base instance for a draw call, so the attribute pointers themselves are moved:
// first = 2 starts every attribute two whole Instances into the buffer. Call it before each
// DrawInstances, which relies on the vertex array bound here.
void Renderer::BindInstances(engine::Mesh mesh, std::size_t first) const {
    glBindVertexArray(meshes_[MeshIndex(mesh)].vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const auto at = [first](std::size_t offset) {
        return reinterpret_cast<void*>(first * sizeof(Instance) + offset);
    };
    // An attribute holds at most four floats, so a matrix takes one location per column: 3 to 6
    // for the model, 7 to 9 for the normal matrix.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * sizeof(Vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normalMatrix) + column * sizeof(Vec3)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, inner)));
    glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, flags)));
}

// Draws the node's images, then labels, then bursts, then its children over them. Fader values
// multiply on the way down: 0.5 inside 0.5 leaves 0.25. Once the product is nearly zero the whole
// subtree is skipped, bursts included.
void Renderer::DrawInterface(const engine::Node& node, const Mat4& model, const Mat4& viewProjection, float alpha) {
    if (!node.activeSelf() || node.IsDestroying()) return;
    for (const auto* fader : node.GetComponents<engine::GroupFader>())
        if (fader->IsEnabled()) alpha *= fader->alpha;
    if (alpha <= 0.001f) return;
    const Mat4 transform = viewProjection * model;
    const Rect rect = RectOf(node);
    // A button that takes no taps (bought out, already pressed) is drawn greyed.
    const auto* button = node.GetComponent<engine::Button>();
    // The shade goes to this node's own images only; its labels and children keep their colours.
    const float shade = button && !button->interactable ? kUnusableShade : 1.0f;
    for (const auto* image : node.GetComponents<engine::Image>())
        if (image->IsEnabled()) DrawImage(*image, rect, transform, alpha, shade);
    for (const auto* label : node.GetComponents<engine::Label>())
        if (label->IsEnabled()) DrawLabel(*label, rect, transform, alpha);
    for (const auto* effect : node.GetComponents<engine::Effect>())
        if (effect->IsEnabled()) DrawUiBurst(*effect, rect, transform);
    for (const auto& child : node.children()) DrawInterface(*child, model * LocalMatrix(*child), viewProjection, alpha);
}

// Shade darkens the colour but leaves opacity alone. A fill above 1 is drawn as 1; zero or less
// draws nothing.
void Renderer::DrawImage(const engine::Image& image, const Rect& rect, const Mat4& transform, float alpha,
                         float shade) {
    Color color = image.color;
    color.a *= alpha;
    color.r *= shade;
    color.g *= shade;
    color.b *= shade;
    if (color.a <= 0.001f || image.fillAmount <= 0.0f) return;
    DrawQuad(transform, rect, ShapeFor(image.sprite), color, std::clamp(image.fillAmount, 0.0f, 1.0f));
}

// Works in two steps: the text is measured at its nominal size, then drawn from textures made for
// the size the layout settled on, so that shrunken text stays sharp.
void Renderer::DrawLabel(const engine::Label& label, const Rect& rect, const Mat4& transform, float alpha) {
    if (!text_.HasFont() || label.text.empty()) return;
    const float ppu = PixelsPerUnit(transform);
    if (ppu <= 0.0f) return;
    const int basePixels = TextCache::QuantisedSize(label.fontSize * ppu);
    // Turns texture pixels back into interface units: a run 120 pixels wide, rendered at 48 pixels
    // for font size 24, measures 120 * 24 / 48 = 60 units. A run without a texture counts as zero
    // wide.
    const LabelLayout layout = LayOutLabel(label.text, rect, label.fontSize, [&](const std::string& run) {
        const TextTexture* texture = text_.Get(run, basePixels);
        return texture ? static_cast<float>(texture->width) * label.fontSize / static_cast<float>(basePixels) : 0.0f;
    });
    const float size = label.fontSize * layout.scale;
    const int pixels = TextCache::QuantisedSize(size * ppu);
    // Uses the quantised size actually rendered, so rounding it does not change how large the text
    // appears.
    const float unitsPerPixel = size / static_cast<float>(pixels);
    Color color = label.color;
    color.a *= alpha;
    const Color shadow{0.0f, 0.0f, 0.0f, 0.45f * color.a};
    const Vec2 shadowOffset(size * 0.03f, -size * 0.05f);
    for (const PlacedPiece& placed : layout.pieces) {
        if (placed.piece.kind == LabelPiece::Kind::Icon) {
            // White keeps the icon's own colours; it follows the label's fading but not its
            // colour.
            DrawQuad(transform, placed.box, CoinIcon, {1.0f, 1.0f, 1.0f, alpha});
            continue;
        }
        const TextTexture* texture = text_.Get(placed.piece.text, pixels);
        if (!texture) continue;
        const Vec2 extent(static_cast<float>(texture->width) * unitsPerPixel,
                          static_cast<float>(texture->height) * unitsPerPixel);
        // Starts at the box's left edge and is centred in height. The extent comes from this
        // texture, as its width may differ slightly from the one measured at the nominal size.
        const Vec2 centre(placed.box.min.x + extent.x * 0.5f, placed.box.Center().y);
        const Rect box{centre - extent * 0.5f, centre + extent * 0.5f};
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        // Texture rows run top to bottom; the interface's y runs up.
        DrawQuad(transform, {box.min + shadowOffset, box.max + shadowOffset}, TextRun, shadow, 1.0f, {0, 1, 1, 0});
        DrawQuad(transform, box, TextRun, color, 1.0f, {0, 1, 1, 0});
    }
}

void Renderer::DrawUiBurst(const engine::Effect& effect, const Rect& rect, const Mat4& transform) {
    const std::vector<Particle> particles = BurstParticles(BurstElapsed(effect), effect.GetInstanceID());
    const Vec2 size = rect.Size();
    // A wide effect (confetti) rains down through its rectangle from across its top edge;
    // a small one bursts from its middle.
    const bool wide = size.x > 3.0f * kUiBurstReach;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        Vec2 at = rect.Center() + Vec2(particle.offset) * kUiBurstReach;
        float half = kUiBurstSquare * 0.5f * particle.size;
        if (wide) {
            // Spreads the particles evenly: four of them start at 0.125, 0.375, 0.625 and 0.875 of
            // the width.
            const float column = (static_cast<float>(i) + 0.5f) / static_cast<float>(particles.size());
            // Here the particle's size serves as progress: 1 is the top edge, and smaller is
            // lower. With offset.z at 0.5 the factor is 1, so size 0.5 is halfway down. The square
            // keeps a fixed size for this reason.
            const float fallen = (1.0f - particle.size) * (0.7f + 0.6f * std::abs(particle.offset.z));
            at = {rect.min.x + size.x * column + particle.offset.x * kUiBurstReach, rect.max.y - size.y * fallen};
            half = kUiBurstSquare * 0.6f;
        }
        DrawQuad(transform, {at - Vec2(half), at + Vec2(half)}, Rounded, particle.color);
    }
}

// Sets every uniform for each quad, since each program keeps its own values and may hold those of
// a much earlier quad.
void Renderer::DrawQuad(const Mat4& transform, const Rect& rect, int shape, const Color& color, float fill,
                        const Vec4& uv) {
    const UiUniforms& ui = UseShape(shape);
    GlProgram::Set(ui.transform, transform);
    GlProgram::Set(ui.rect, Vec4(rect.min, rect.max));
    GlProgram::Set(ui.uv, uv);
    GlProgram::Set(ui.color, color);
    GlProgram::Set(ui.size, rect.Size());
    GlProgram::Set(ui.fill, fill);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Projects the origin and the point one unit up, and measures their distance on screen. Clip
// coordinates span 2 across the viewport, hence the half: in a 1080-pixel-high screen canvas
// scaled by 2, one unit is 4/1080 of clip space, or 2 pixels. DrawLabel skips the text on 0.
float Renderer::PixelsPerUnit(const Mat4& transform) const {
    const Vec4 a = transform * Vec4(0, 0, 0, 1);
    const Vec4 b = transform * Vec4(0, 1, 0, 1);
    if (a.w <= 0.0f || b.w <= 0.0f) return 0.0f;
    const Vec2 pa = (Vec2(a) / a.w) * 0.5f * viewport_;
    const Vec2 pb = (Vec2(b) / b.w) * 0.5f * viewport_;
    return glm::distance(pa, pb);
}

}  // namespace desktop
