#include "tools/ToolScreen.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/Vec2.h"
#include "core/ViewRect.h"
#include "render/View.h"
#include "render/Viewport.h"

bool ToolScreenPoint(const Vec3& point, int out[2])
{
    const View* view = View::Current();
    if (!view)
        return false;
    const float* vp = view->viewport ? view->viewport->d3dViewport : nullptr;
    const ViewRect rect{vp ? vp[0] : 0, vp ? vp[1] : 0, vp ? vp[2] : 16, vp ? vp[3] : 16};
    Vec2 s{};
    const unsigned outcode = ProjectPoint(point, s, rect, view->viewProjection);
    out[0] = RoundHalfAway(s.x);
    out[1] = RoundHalfAway(s.y);
    return (outcode & OutBehind) == 0;
}
