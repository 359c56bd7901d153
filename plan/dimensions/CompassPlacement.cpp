/*
 * Derives the compass size and position from the page set-up in Settings, then marks the open
 * design's compass changed. The settings are written even when there is no compass object.
 */
#include "plan/dimensions/CompassPlacement.h"

#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

// Width over height of the arrow's picture. The picture is square until its texture can be
// measured here.
constexpr float kPictureAspect = 1.0f;

} // namespace

void UpdateCompassPlacement()
{
    Settings* settings = Settings::Current();
    if (!settings)
        return;
    // A paper scale of zero or less gives 0, which the clamps below raise to 120 by 120.
    const float scale = settings->PrintScalePaper > 0 ? settings->PrintScaleWorld / settings->PrintScalePaper : 0;
    const float width = std::clamp(scale * settings->DrawingSize[0], 120.0f, 36000.0f);
    const float depth = std::clamp(scale * settings->DrawingSize[1], 120.0f, 36000.0f);
    // A lot 1200 wide and 600 deep gives size 100 and a centre at x = 1200 + 50 = 1250, z = 300.
    settings->CompassSize = depth / 6;
    const float position[3] = {width + depth / 6 * kPictureAspect / 2, 0, depth / 2};

    Scene* scene = TheDesignHost().OpenDesign();
    Object* compass = scene ? scene->GetCompass() : nullptr;
    if (compass) {
        bool same = true;
        for (int k = 0; k < 3; ++k)
            same = same && std::fabs(position[k] - settings->CompassPos[k]) <= 1e-5f;
        if (same)
            return;
    }
    std::copy(position, position + 3, settings->CompassPos);
    if (compass)
        compass->MarkChanged(1);
}
