/*
 * Holds the open design in one pointer and hands its sky to the renderer.
 */
#include "document/OpenDesign.h"

#include "document/Scene.h"
#include "render/Sky.h"

namespace {
Scene* g_openDesign = nullptr;
} // namespace

Scene* OpenDesign() { return g_openDesign; }

void SetOpenDesign(Scene* scene)
{
    g_openDesign = scene;
    Sky::SetDesign(scene ? scene->GetSky() : nullptr);
}
