#pragma once

// The undoable move of the rulers' origin (the design's "RulerOrigin"): to a clicked point
// (command 1804) or back to the lot's top-left corner (0, 0, lot length) for command 1243.
#include "core/Vec3.h"
#include "document/Cmd.h"

class SetRulerOriginCmd : public Cmd
{
public:
    static constexpr int kSetCommand = 1804, kResetCommand = 1243;

    SetRulerOriginCmd(int commandId, const Vec3& point);

    void Do() override;
    void Undo() override;

    Vec3 oldOrigin{0, 0, 0};
    Vec3 newOrigin{0, 0, 0};
    bool noChange = false;

    // The design's origin now; (0, 0, 0) without settings.
    static Vec3 CurrentOrigin();
    // Writes the origin and repaints the rulers unless the perspective view is current.
    static void ApplyOrigin(const Vec3& origin);
};
