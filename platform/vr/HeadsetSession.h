#pragma once

// A session with a VR headset through the OpenXR loader. Open finds the runtime, the headset
// and a graphics binding to the OpenGL context current on this thread (EGL), and makes one
// swap chain per eye. Without a runtime or a headset it answers null with the reason: the
// program then has no headset. A frame renders each eye through the caller and submits both.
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
    static std::unique_ptr<HeadsetSession> Open(const char* programName, std::string* error);
    ~HeadsetSession();
    HeadsetSession(const HeadsetSession&) = delete;
    HeadsetSession& operator=(const HeadsetSession&) = delete;

    // One frame: the eyes' poses relative to the level view matrix (the viewer's place and
    // heading), each eye drawn by render, both submitted. False when the session failed or
    // the runtime ended it; the caller then closes it.
    bool SubmitFrame(const Matrix& view, const EyeRenderer& render);
    // Releases the swap chains, the session and the instance; safe to call twice.
    void Close();

    // The view matrix of the eye being drawn (for passes that need the eye's own view).
    const Matrix& EyeView() const { return m_eyeView; }
    int EyeWidth() const { return m_width; }
    int EyeHeight() const { return m_height; }

private:
    HeadsetSession();
    struct State;
    std::unique_ptr<State> m_state;
    Matrix m_eyeView{};
    int m_width = 0;
    int m_height = 0;
};
