#include "render/ScreenRectTransform.h"

Mat4 MakeScreenRectTransform(const int32_t rect[4], const float viewport[6])
{
    Mat4 m = kIdentityMatrix;
    const float width = viewport[2] > 0 ? viewport[2] : 1,
                height = viewport[3] > 0 ? viewport[3] : 1;
    const float centreX = (float(rect[0] + rect[2]) * 0.5f - viewport[0]) / width * 2 - 1;
    const float centreY = 1 - (float(rect[1] + rect[3]) * 0.5f - viewport[1]) / height * 2;
    Mat4Scale(m, float(rect[2] - rect[0]) / width, float(rect[3] - rect[1]) / height, 1);
    Mat4Translate(m, centreX, centreY, 0);
    return m;
}
