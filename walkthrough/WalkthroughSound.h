#pragma once

// The walkthrough's ear: every frame of the walkthrough the sound listener stands at the
// camera's eye and faces where the camera looks, head up, so that the design's sounds come
// from where their sources stand. Outside the walkthrough it stays where it was last put.
struct Vec3;

// The listener at the eye, facing the target (both deferred, then committed). An eye on its
// target keeps the facing the listener had.
void PlaceSoundListener(const Vec3& eye, const Vec3& target);
