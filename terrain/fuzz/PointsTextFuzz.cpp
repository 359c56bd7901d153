// Any bytes read as a CSV or DAT point list give points inside the survey range or none.
#include "terrain/ElevationPoints.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int automatic = 0; automatic < 2; ++automatic) {
        std::vector<PointD> points;
        std::vector<std::wstring> header;
        QLevelData qlevel;
        int x = automatic ? -1 : 2, y = automatic ? -1 : 0, z = automatic ? -1 : 1;
        ReadPointsTextData("fuzz.csv", bytes, points, header, x, y, z, &qlevel);
        for (const PointD& p : points)
            if (!(std::fabs(p.east) < 4e7 && std::fabs(p.north) < 4e7 && std::fabs(p.elevation) < 4e7))
                std::abort();
        if (qlevel.baseNumber < 0 || static_cast<size_t>(qlevel.baseNumber) > qlevel.points.size())
            std::abort();
    }
    return 0;
}
