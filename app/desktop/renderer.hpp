#pragma once
// Draws a scene with OpenGL, walking it afresh every frame:
//   1. the meshes seen by the main camera, lit by one directional light (opaque ones,
//      then effects' bursts, then translucent ones far to near);
//   2. world-space canvases, in the scene, over the meshes they lie on;
//   3. screen-space canvases on top, by sorting order and then in hierarchy order.
// Inactive nodes and disabled components are not drawn. Interface opacity is the product
// of the group faders down the hierarchy.
#include <array>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "app/desktop/gl_program.hpp"
#include "app/desktop/text_cache.hpp"
#include "engine/look.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace desktop {

class Renderer {
public:
    // Needs a current OpenGL 3.3 core context.
    explicit Renderer(TextCache& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(const engine::Scene& scene, int width, int height);

private:
    struct MeshBuffer {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;     // the triangles' indices
        GLsizei count = 0;  // of indices
    };
    // What the mesh program reads for one instance.
    struct Instance {
        engine::Mat4 model;
        glm::mat3 normalMatrix;
        engine::Color color;
        engine::Color inner;
        engine::Vec2 flags;  // x: a second material; y: glowing
    };
    struct MeshDraw {
        engine::Mesh mesh;
        Instance instance;
        float depth;  // distance from the camera, for translucent ones
    };
    struct CanvasDraw {
        const engine::Node* node;
        engine::Mat4 model;
        int sortingOrder;
    };
    struct Frame {
        double time = 0;
        engine::Mat4 viewProjection{1.0f};
        engine::Vec3 cameraPosition{0.0f};
        std::vector<MeshDraw> meshes;
        std::vector<CanvasDraw> worldCanvases;
        std::vector<CanvasDraw> screenCanvases;
    };

    void Walk(const engine::Node& node, const engine::Mat4& parent, Frame& frame) const;
    void AddBurst(const engine::Effect& effect, const engine::Mat4& model, Frame& frame) const;
    // The world-space canvases among the meshes, then those drawn on top of everything.
    void DrawWorldCanvases(const Frame& frame);
    // Opaque meshes one instanced call per kind of mesh, then translucent ones far to near.
    void DrawMeshes(const std::vector<MeshDraw>& draws);
    // Points the instance attributes of the mesh's vertex array at `first` in the buffer.
    void BindInstances(engine::Mesh mesh, std::size_t first) const;
    // Draws that many instances of the mesh bound by BindInstances.
    void DrawInstances(engine::Mesh mesh, GLsizei instances) const;
    // Draws an interface subtree; `model` takes the node's units to the world (or to screen
    // pixels), `viewProjection` those to clip space. The interface program is in use.
    void DrawInterface(const engine::Node& node, const engine::Mat4& model, const engine::Mat4& viewProjection,
                       float alpha);
    // `shade` darkens the colour (1: as set).
    void DrawImage(const engine::Image& image, const engine::Rect& rect, const engine::Mat4& transform, float alpha,
                   float shade);
    void DrawLabel(const engine::Label& label, const engine::Rect& rect, const engine::Mat4& transform, float alpha);
    void DrawUiBurst(const engine::Effect& effect, const engine::Rect& rect, const engine::Mat4& transform);
    void DrawQuad(const engine::Mat4& transform, const engine::Rect& rect, int shape, const engine::Color& color,
                  float fill = 1.0f, const engine::Vec4& uv = {0, 0, 1, 1});
    // Screen pixels per local unit at the origin of `transform`'s space; 0 when behind.
    float PixelsPerUnit(const engine::Mat4& transform) const;

    struct MeshUniforms {
        GLint viewProjection, light;
    };
    struct UiUniforms {
        GLint transform, rect, uv, shape, color, size, fill;
    };
    // An interface program: of one shape, or of all of them (kAllShapes).
    struct UiProgram {
        explicit UiProgram(int shape);
        GlProgram program;
        UiUniforms uniforms;
    };
    static constexpr int kShapeCount = 24;
    static constexpr int kAllShapes = kShapeCount;
    // Puts in use the program that draws the shape: its own once compiled, else the one
    // of all shapes (a shape that has a program of its own gets it after this frame).
    const UiUniforms& UseShape(int shape);
    // Compiles at most one of the shape programs asked for, so that no frame waits for
    // more than one; the first frame waits for none.
    void CompileOneWantedShape();

    TextCache& text_;
    GlProgram meshProgram_;
    MeshUniforms mesh_{};
    // Those of single shapes compiled so far, then the one of all shapes.
    std::array<std::unique_ptr<UiProgram>, kShapeCount + 1> uiPrograms_;
    std::array<bool, kShapeCount> shapeWanted_{};
    int programInUse_ = -1;  // index in uiPrograms_; -1: the mesh program or none
    long drawn_ = 0;         // frames drawn
    std::array<MeshBuffer, 7> meshes_{};
    GLuint instanceVbo_ = 0;
    GLuint quadVao_ = 0;
    GLuint quadVbo_ = 0;
    engine::Vec2 viewport_{1.0f};
};

}  // namespace desktop
