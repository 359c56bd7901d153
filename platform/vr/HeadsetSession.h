#pragma once

// A session with a VR headset through the OpenXR loader. Open finds the runtime, the headset
// and a graphics binding to the OpenGL context current on this thread (EGL), and makes one
// swap chain per eye. Without a runtime or a headset it answers null with the reason: the
// program then has no headset. A frame renders each eye through the caller and submits both.
#include "platform/vr/HeadsetInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HeadsetSession
{
public:
    // Row-vector matrices as the renderer uses them (translation in the last row).
    struct Matrix
    {
        float m[16];
    };
    // The picture of one eye: width x height 8-bit RGBA pixels (top row first) drawn from the
    // eye's view and projection; false when the eye could not be drawn.
    using EyeRenderer = std::function<bool(int eye, const Matrix& view, const Matrix& projection, int width,
                                           int height, std::vector<uint32_t>& rgba)>;

    // Null when there is no usable headset; error (when given) says why.
    // runtimeMissing (when given) tells a missing runtime from a missing headset.
    static std::unique_ptr<HeadsetSession> Open(const char* programName, std::string* error,
                                                bool* runtimeMissing = nullptr);
    ~HeadsetSession();
    HeadsetSession(const HeadsetSession&) = delete;
    HeadsetSession& operator=(const HeadsetSession&) = delete;

    // One frame: the eyes' poses relative to the level view matrix (the viewer's place and
    // heading), each eye drawn by render, both submitted. False when the session failed or
    // the runtime ended it; the caller then closes it.
    bool SubmitFrame(const Matrix& view, const EyeRenderer& render);
    // This frame's controller input into input; strafe mode moves sideways instead of turning.
    // A failed read leaves every value at rest.
    void PollInput(bool strafeMode, double now);
    // The runtime asked the program to quit (the user chose so in the headset) or to recentre.
    bool TakeQuitRequest();
    bool TakeRecenterRequest();
    // Rotation of the left eye of the last frame (identity at first): the walkthrough's
    // heading and pitch under the headset.
    const Matrix& HeadPose() const { return m_headPose; }

    // The runtime's eye maths in the renderer's frame: its right-handed orientation
    // (x, y, z, w) as the left-handed (x, y, -z, w) rotation (row vectors); its eye offset in
    // metres as inches (-x, -y, z); the vertical field of a view of these tangents.
    static Matrix EyeRotation(float x, float y, float z, float w);
    static void EyeOffsetInches(const float metres[3], float inches[3]);
    static float FieldOfView(float up, float down, float left, float right);

    HeadsetInput input;

    // Releases the swap chains, the session and the instance; safe to call twice.
    void Close();

    // The view matrix of the eye being drawn (for passes that need the eye's own view).
    const Matrix& EyeView() const { return m_eyeView; }
    int EyeWidth() const { return m_width; }
    int EyeHeight() const { return m_height; }

    // The runtime's handles, kept out of this header.
    struct State;

private:
    HeadsetSession();
    std::unique_ptr<State> m_state;
    Matrix m_eyeView{};
    Matrix m_headPose{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    int m_width = 0;
    int m_height = 0;
};
