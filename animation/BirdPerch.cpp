/*
 * Finds the directions from which a perch can be reached, by casting rays towards it from the sky.
 */
#include "animation/BirdPerch.h"

#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"

void BirdPerch::Evaluate()
{
    // Also clears kNotEvaluated, so a perch with no open direction reads 0 and not as untested.
    directions = 0;
    Scene* scene = TheDesignHost().OpenDesign();
    static const float kElevations[3] = {0.5235988f, 0.7853982f, 1.0471976f};
    for (int k = 0; k < 4; ++k) {
        const float a = baseAngle + k * 1.5707964f;
        bool open = true;
        for (int e = 0; e < 3 && open; ++e) {
            Mat4 m = kIdentityMatrix;
            Mat4RotateX(m, -kElevations[e]);
            Mat4RotateY(m, a);
            Vec3 d = {0, 0, 1};
            Vec3 o = {0, 0, 0};
            Mat4TransformPoints(m, &d, 1);
            Mat4TransformPoints(m, &o, 1);
            d = d - o;
            PickQuery query;
            // The ray ends 2 short of the perch, which keeps the surface it sits on from counting
            // as a hit.
            PickQuery::Init(query, position + d * 1200.0f, position + d * 2.0f, 0x90001u, nullptr, nullptr, nullptr, 3);
            if (scene)
                scene->PickRay(query);
            open = !query.Hit;
        }
        if (open)
            directions |= 1u << k;
    }
}
