#pragma once

#include "core/Vec3.h"
#include "document/Cmd.h"
#include "objects/ObjectHandle.h"

class RetWall;

// Turns the cut edge at one end of a retaining wall. It keeps the wall's handle, not the wall: a
// wall deleted while the step waits in the history leaves nothing to turn.
class SetRetWallCutCmd : public Cmd
{
public:
    static constexpr int kNameId = 9930;

    SetRetWallCutCmd(Scene* scene, const RetWall& wall, int end, const Vec3& previous, const Vec3& next);

    void Do() override;
    void Undo() override;

    ObjectHandle Wall;
    int End = 0;
    Vec3 Previous{1, 0, 0};
    Vec3 Next{1, 0, 0};

private:
    RetWall* Resolve() const;
};
