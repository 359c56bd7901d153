// The keys of plant fills and plant rows come from design files of any origin: whatever they
// hold must load into values a layout can be made from, and every layout must end within the
// bounds the panels keep.
#include "core/Log.h"
#include "core/Random.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "document/fuzz/FuzzHome.h"
#include "objects/ObjectTable.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"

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

template <class Owner>
void CheckOwner(Owner& owner)
{
    FuzzCheck(owner.CurPlant >= 0 && owner.CurPlant < PlantSlots::kCount);
    for (const PlacedPlant& placed : owner.PlacedPlants()) {
        FuzzCheck(placed.plant != nullptr && placed.templ != nullptr);
        FuzzCheck(std::isfinite(placed.plant->Pos.x) || owner.PlacedPlants().size() == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    // The template plants' models are the program's own data: read where they are checked in.
    static const bool folders = [] {
        if (const char* source = std::getenv("SODWICK_SOURCE_DIR")) {
            SetProgramFolder(FromNativePath(source));
            SuperFileMgr::Create();
        }
        return true;
    }();
    (void)folders;
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    const uint32_t seed = RandomSeed;

    {
        PlantFill fill;
        PersistStream fillKeys(text);
        fill.Load(fillKeys);
        FuzzCheck(fill.MaxPlants >= 1 && fill.MaxPlants <= PlantFill::kMaxPlants);
        fill.Rebuild();
        CheckOwner(fill);
        FuzzCheck(fill.PlacedPlants().size() <= size_t(fill.MaxPlants) + 1);

        PlantRow row;
        PersistStream rowKeys(text);
        row.Load(rowKeys);
        FuzzCheck(row.NumPlants >= 0 && row.NumPlants <= PlantRow::kMaxPlants);
        row.Rebuild();
        CheckOwner(row);
        FuzzCheck(row.PlacedPlants().size() <= size_t(row.NumPlants));
        FuzzCheck(std::isfinite(row.Spacing));
    }
    // The template plants and the placed ones go as the program's next frame takes them: queued
    // for deletion when their fill or row went, and otherwise kept until exit.
    ObjectTable::DeletePendingControls();
    // The layouts leave the program's generator where it was.
    FuzzCheck(RandomSeed == seed);
    return 0;
}
