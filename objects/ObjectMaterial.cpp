#include "objects/ObjectMaterial.h"

const float ObjectMaterial::DefaultRenderParams[3] = {0, 0.4f, 0};

void ObjectMaterial::GetRenderParams(float params[3]) const
{
    if (!defaultRender) {
        params[0] = Metallic / 100;
        params[1] = Smoothness / 100;
        params[2] = Glow / 100;
        return;
    }
    for (int i = 0; i < 3; ++i)
        params[i] = secondMap ? 1.0f : DefaultRenderParams[i];
}
