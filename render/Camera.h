#pragma once

#include "core/Mat4.h"

// The viewpoint a render context takes its view and camera matrices from: world to camera
// space and back. Copied and kept by value.
class Camera
{
public:
    Camera();
    virtual ~Camera();
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;

    // Angles in radians.
    void SetView(const Vec3& eye, float heading, float pitch);

    Mat4 view;
    Mat4 world; // its translation row is the eye
};

// The camera of a view matrix (world to camera), for renders that are given the matrix.
Camera CameraOfView(const Mat4& view);
