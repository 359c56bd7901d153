/*
 * Widens polylines into a ribbon through WideLine and uploads its vertices as GPU geometry owned
 * by the caller.
 */
#include "plan/dimensions/BuildWideLineGeom.h"

#include "plan/dimensions/WideLine.h"
#include "render/Device.h"
#include "render/Geom.h"

static_assert(sizeof(WideLineVertex) == 20, "wide-line vertices are 20 bytes");

std::unique_ptr<WideLineRenderGeom> BuildWideLineGeom(const LineStyle& style,
                                                      const std::vector<std::vector<Vec3>>& polylines,
                                                      bool closed, float elevation, float lift)
{
    // Tested before the ribbon is built, so a missing device or a style of type 0 costs no
    // geometry work.
    if (!g_D3DDevice || style.type == 0)
        return nullptr;
    const WideLine ribbon(style, polylines, closed, elevation, lift, false, false);
    // Polylines that yield no ribbon give null, never an empty geometry object.
    if (!ribbon.geometry || ribbon.geometry->empty())
        return nullptr;
    return std::make_unique<WideLineRenderGeom>(ribbon.geometry->data(),
                                                static_cast<int32_t>(ribbon.geometry->size()));
}
