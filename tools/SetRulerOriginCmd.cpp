/*
 * Captures the origin before and after when a command is built, and on Do or Undo writes the
 * matching one into the current Settings and repaints the rulers. Building the command changes
 * nothing, but it reads the live settings, so these must hold the origin that Undo should restore
 * at that moment.
 */
#include "tools/SetRulerOriginCmd.h"

#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/Rulerbar.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <cmath>

SetRulerOriginCmd::SetRulerOriginCmd(int commandId, const Vec3& point)
    : Cmd(TheDesignHost().OpenDesign(), commandId, 0)
{
    oldOrigin = CurrentOrigin();
    newOrigin = point;
    // A reset ignores the passed point. With no scene or terrain the length stays 0 and the origin
    // becomes (0, 0, 0).
    if (commandId == kResetCommand) {
        // The lot's top edge: its length along z as the terrain holds it.
        float length = 0;
        if (Scene* scene = TheDesignHost().OpenDesign())
            if (const Terrain* terrain = scene->GetTerrain())
                length = terrain->GetExtent().z;
        newOrigin = {0, 0, length};
    }
    noChange = std::fabs(newOrigin.x - oldOrigin.x) < 1e-5f && std::fabs(newOrigin.y - oldOrigin.y) < 1e-5f &&
               std::fabs(newOrigin.z - oldOrigin.z) < 1e-5f;
}

Vec3 SetRulerOriginCmd::CurrentOrigin()
{
    const Settings* s = Settings::Current();
    return s ? Vec3{s->RulerOrigin[0], s->RulerOrigin[1], s->RulerOrigin[2]} : Vec3{0, 0, 0};
}

void SetRulerOriginCmd::ApplyOrigin(const Vec3& origin)
{
    if (Settings* s = Settings::Current()) {
        s->RulerOrigin[0] = origin.x;
        s->RulerOrigin[1] = origin.y;
        s->RulerOrigin[2] = origin.z;
    }
    View* view = View::Current();
    // The origin is already stored here, so this return skips just the repaint.
    if (!view || view->currentView == 2)
        return;
    for (Rulerbar* ruler : {view->hRuler, view->vRuler})
        if (ruler)
            ruler->Refresh();
}

void SetRulerOriginCmd::Do()
{
    BeginDo();
    ApplyOrigin(newOrigin);
}

void SetRulerOriginCmd::Undo()
{
    EndUndo();
    ApplyOrigin(oldOrigin);
}
