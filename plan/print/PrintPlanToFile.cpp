/*
 * Draws the lot from straight above into a render target of the picture's size, reads the pixels
 * back and writes them to the path. The lot comes from PlanExportLot, which the PDF export uses
 * too, so both start from the same ground. The render needs its own context current and the print
 * state set; the state is restored first, then the previous context, and the target is released
 * last.
 */
#include "plan/print/PrintPlanToFile.h"

#include "core/ImageFiles.h"
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "plan/print/DevicePrintState.h"
#include "plan/print/PrintPlanToPdf.h"
#include "platform/texkit/TexImage.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/TextureUpload.h"
#include "settings/Settings.h"

#include <algorithm>

bool PrintPlanToFile::Save(const std::wstring& path)
{
    WaitCursor wait;
    if (!g_Device)
        return false;
    const SettingsValues& settings = DesignSettings();
    const int w = std::clamp(settings.RenderToFileRes[0], 2, 16384);
    const int h = std::clamp(settings.RenderToFileRes[1], 2, 16384);
    float lotW = 0, lotH = 0;
    PlanExportLot(settings, lotW, lotH);

    Camera camera;
    Mat4LookAt(camera.view, Vec3{lotW / 2, 1, lotH / 2}, Vec3{lotW / 2, 0, lotH / 2}, Vec3{0, 0, 1});
    camera.world = camera.view;
    Mat4Invert(camera.world);
    // The projection spans the lot exactly, each axis scaled by itself: a lot 1200 wide gives 2 /
    // 1200, so its edges, 600 either side of the camera, land on -1 and 1. Depths of -57600 ..
    // 57600 become 0 .. 1.
    Mat4 projection{};
    projection.m[0] = 2 / lotW;
    projection.m[5] = 2 / lotH;
    projection.m[10] = 1.0f / 115200.0f;
    projection.m[14] = 0.5f;
    projection.m[15] = 1;

    RenderTarget target;
    const int32_t size[2] = {w, h};
    target.Create(size, nullptr, true);
    target.outputView = target.ldrA.target;
    if (target.size[0] != w || target.size[1] != h || !target.ldrA.texture) {
        target.Release();
        return false;
    }
    RenderContext context(m_viewKind, 2, &target, nullptr, camera, projection, 1.5707964f, -57600.0f, 57600.0f, 0,
                          nullptr, false);
    RenderContext* previous = RenderContext::Current();
    RenderContext::Activate(&context);
    bool saved = false;
    {
        DevicePrintState state(false, 96);
        if (Scene* scene = TheDesignHost().OpenDesign()) {
            scene->Notify(8);
            scene->Update();
        }
        // Made current again, so that the render uses this context whatever the notify and update
        // left active.
        RenderContext::Activate(&context);
        g_Device->Render(items, 0xFFFFFFFFu, nullptr);
        texkit::ScratchImage image;
        const bool rendered = ReadBackTexture(target.ldrA.texture, image, true);
        saved = rendered && SaveImageFile(path, image);
        // A picture that was rendered and not written is the user's to know of (a folder that
        // takes no files, a full disk).
        if (rendered && !saved) {
            Log("Cannot save %s", WideToUtf8(ShownPath(path)).c_str());
            TheDesignHost().ErrorBoxRes(6172, ShownPath(path));
        }
        // Restored while this context and its target still exist.
        state.Restore();
    }
    RenderContext::Activate(previous);
    target.Release();
    return saved;
}
