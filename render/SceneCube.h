#pragma once

// The design around one eye point in six 90-degree faces (+x, -x, +y, -y, +z, -z), for
// 360-degree pictures: each face is a normal frame rendered offscreen and kept on the CPU, and
// Resolve turns the cube into an equirectangular picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RenderProgress;
class RenderTarget;
struct RenderContext;

class SceneCube
{
public:
    // Faces of faceSize x faceSize pixels, held in 16..2048.
    explicit SceneCube(int faceSize = 2048);
    ~SceneCube();
    SceneCube(const SceneCube&) = delete;
    SceneCube& operator=(const SceneCube&) = delete;

    // Renders the faces from the view's eye with its lighting, without the screen-space effects
    // (bloom, depth of field, sun rays, vignette). False when the progress was cancelled (the
    // faces after the current one stay unrendered) or a face could not be read back.
    bool Render(const RenderContext& view, RenderProgress* progress);
    // The cube as a width x height equirectangular picture (8-bit RGBA): the centre looks along
    // +z, the left edge along -z through -x.
    void Resolve(int width, int height, std::vector<uint32_t>& out) const;
    // Lets go of the faces and of the target they are rendered into.
    void Release();

    // Renders one face into the face's target with the current context (the face's camera,
    // turned only: the renderer brings its own eye, as a camera path's pose does); false when
    // cancelled.
    using FrameRenderer = std::function<bool(RenderTarget& face, int frame, RenderProgress* progress)>;
    // Every face of the next renders then comes from the renderer with this frame argument;
    // an empty renderer gives the faces back to the normal frame render.
    void AttachFrameRenderer(FrameRenderer renderer, int frame);

    int FaceSize() const { return m_size; }
    const std::vector<uint32_t>& Face(int index) const { return m_faces[index]; }
    // Faces rendered by the last Render.
    int facesRendered = 0;

private:
    int m_size;
    FrameRenderer m_frameRenderer;
    int m_frame = 0;
    std::vector<uint32_t> m_faces[6];
    // Made by the first render and kept: a movie renders its cube every frame.
    std::unique_ptr<RenderTarget> m_target;
};
