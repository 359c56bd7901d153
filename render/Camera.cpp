/*
 * Keeps a view matrix and its inverse in step, whether built from an eye and angles or handed in
 * ready.
 */
#include "render/Camera.h"

Camera::Camera() : view(kIdentityMatrix), world(kIdentityMatrix)
{
}

Camera::~Camera() = default;

void Camera::SetView(const Vec3& eye, float heading, float pitch)
{
    view = kIdentityMatrix;
    if (eye.x != 0 || eye.y != 0 || eye.z != 0)
        Mat4Translate(view, -eye.x, -eye.y, -eye.z);
    Mat4RotateY(view, -heading);
    Mat4RotateX(view, -pitch);
    world = view;
    // Inverts in place, so the copy must come first.
    Mat4Invert(world);
}

Camera CameraOfView(const Mat4& view)
{
    Camera camera;
    camera.view = view;
    camera.world = view;
    Mat4Invert(camera.world);
    return camera;
}
