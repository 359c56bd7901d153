/*
 * Queues whole triangles for the overlay shader and drops leftover points: 8 points draw 6.
 */
#include "render/DrawOverlayTriangles.h"

#include "render/shaders/PolyUIShader.h"

void DrawOverlayTriangles(const std::vector<Vec3>& points, uint32_t colour)
{
    const int count = int(points.size() / 3 * 3);
    if (count < 3)
        return;
    QueueUIPolygon(points.data(), count, colour);
}
