/*
 * Turns a camera's eye and target into a listener position and a unit facing vector, committed
 * together at the end.
 */
#include "walkthrough/WalkthroughSound.h"

#include "core/Vec3.h"
#include "platform/sound/SoundDevice.h"

#include <cmath>

void PlaceSoundListener(const Vec3& eye, const Vec3& target)
{
    SoundDevice::SetListenerPosition(eye.x, eye.y, eye.z);
    const float dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Guards the division: a NaN fails the first test, an infinite length the second.
    if (length > 1e-6f && std::isfinite(length)) {
        const float front[3] = {dx / length, dy / length, dz / length};
        const float top[3] = {0, 1, 0};
        SoundDevice::SetListenerOrientation(front, top);
    }
    SoundDevice::CommitListener();
}
