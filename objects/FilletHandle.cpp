#include "objects/FilletHandle.h"

#include "render/DrawSprite.h"

void FilletHandle::Draw() const
{
    // The centre marker; the circle and its label come with the plan's dimension drawing.
    DrawControlPointSprite(centre, 0);
}
