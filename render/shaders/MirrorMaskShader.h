#pragma once

// Planar reflections: reflecting surfaces register their plane each render; coplanar ones are
// grouped, the renderer draws one reflection per group, and the reflection is composited into
// the colour copy target through a mask of the group's surfaces.
#include "core/Box3.h"
#include "core/Plane.h"
#include "render/shaders/SlotShader.h"

#include <vector>

struct MirrorSurface;
class MirrorMaskItem;
class RenderItems;

class MirrorMaskShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    // The mirrors one reflection serves: the group's box and plane and its members.
    struct Group
    {
        Box3 box;
        Plane plane;
        std::vector<MirrorMaskItem*> members;
    };

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    // Drawn by RenderMirrors alone.
    void Draw() override {}

    // Queues the surface unless the current eye lies behind its plane.
    MirrorMaskItem* AddMirror(const MirrorSurface& mirror);
    // The same queueing as the plan material fills name it.
    MirrorMaskItem* QueueMask(const MirrorSurface& mirror) { return AddMirror(mirror); }
    // The mirror pass of a render: registration (by items when they bring their own mirrors,
    // else by the design), then one reflection per group of coplanar mirrors.
    void RenderMirrors(RenderItems* items);
    // Groups the list: normals within 0.1 in each component and offsets within 2 inches of the
    // group's first mirror.
    static std::vector<Group> GroupMirrors(ShaderItem* head);

private:
    void DrawMasks(const Group& group);
};
