/*
 * Grows a box from raw strided memory, copying each position out first so that the buffer needs no
 * particular alignment.
 */
#include "core/BoundBox.h"

#include "core/Box3.h"

#include <cstring>

void BoundBox::AddPoints(Box3& box, const void* points, int count, int stride)
{
    const unsigned char* p = static_cast<const unsigned char*>(points);
    for (int i = 0; i < count; ++i, p += stride) {
        Vec3 v;
        std::memcpy(&v, p, sizeof v);
        Box3Extend(box, v);
    }
}

void BoundBox::AddVertices(Box3& box, const Vec3* points, int count)
{
    AddPoints(box, points, count, int(sizeof(Vec3)));
}
