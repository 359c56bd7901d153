// The keys of sidewalks, curbs, roads, curb ramps and road stripes come from design files of any
// origin: whatever they hold must load into values the section mesher and the stripe's painter
// can build from, and every build must end.
#include "core/Log.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/CurbRampMgr.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/Sidewalk.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void FuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

template <class Class>
void LoadFuzzedKeys(Class& object, const std::wstring& text)
{
    PersistStream in(text);
    object.Load(in);
}

void CheckBuilt(const Sidewalk& strip)
{
    FuzzCheck(!std::isnan(strip.PeakHeight));
    FuzzCheck(strip.PeakHeight != Sidewalk::kBuilding);
    for (const auto& line : strip.JointLines)
        FuzzCheck(std::isfinite(line->inner[0]) && std::isfinite(line->inner[1]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    // The section pieces are the program's own data: read where they are checked in.
    static const bool sections = [] {
        if (const char* source = std::getenv("SODWICK_SOURCE_DIR")) {
            SetProgramFolder(FromNativePath(source));
            SuperFileMgr::Create();
        }
        LoadSidewalkSections();
        return true;
    }();
    (void)sections;
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));

    Sidewalk walk;
    LoadFuzzedKeys(walk, text);
    walk.Rebuild();
    CheckBuilt(walk);

    Curb curb;
    LoadFuzzedKeys(curb, text);
    FuzzCheck(!(curb.Width < 24.0f));
    curb.Rebuild();
    CheckBuilt(curb);

    Road road;
    LoadFuzzedKeys(road, text);
    FuzzCheck(road.TopologyHeight == 0.0f);
    road.Rebuild();
    for (const Sidewalk* child : road.Sidewalks())
        CheckBuilt(*child);

    // A ramp's place from the file, cut into the sidewalk read from the same keys.
    CurbRamp ramp;
    LoadFuzzedKeys(ramp, text);
    FuzzCheck(std::isfinite(ramp.Width));
    FuzzCheck(ramp.hostPosition.distance >= 0.0f && ramp.hostPosition.distance <= 1.0f);
    FuzzCheck(std::isfinite(ramp.hostPosition.position.x) && std::isfinite(ramp.hostPosition.position.z));
    HostPosition where;
    walk.ramps.ProjectToHost(ramp.hostPosition.position, ramp.Width, &where, nullptr, nullptr,
                             CurbRampMgrBase::kNoDistance);
    Poly footprint, line;
    walk.ramps.BuildRampOutlines(footprint, line, where, ramp.Width);
    FuzzCheck(line.points.size() <= 2 * walk.Outline().poly.points.size() + 2);

    RoadStripe stripe;
    LoadFuzzedKeys(stripe, text);
    stripe.Rebuild();
    return 0;
}
