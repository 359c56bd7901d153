// Legend sections arrive inside designs from anywhere: any bytes must load into values the table
// can be built from (bounded counts and indexes), and what loads must save and load back the same.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "objects/ObjectTable.h"
#include "plan/print/CadPlantLegend.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    {
        CadPlantLegend legend;
        {
            PersistStream in{std::wstring_view(text)};
            legend.Load(in);
        }
        if (legend.CurColumn < 0 || legend.CurColumn > 5 || legend.SortBy < 0 || legend.SortBy > 5)
            std::abort();
        if (legend.NumColumns < 1 || legend.NumColumns > 6 || !(legend.SymbolScale >= 30.0f && legend.SymbolScale <= 400.0f))
            std::abort();
        legend.Rebuild();
        if (!Box3IsEmpty(legend.Bounds) && (!std::isfinite(legend.Bounds.minX) || !std::isfinite(legend.Bounds.maxZ)))
            std::abort();
        PersistStream first;
        legend.Save(first);
        CadPlantLegend again;
        {
            PersistStream in{std::wstring_view(first.Text())};
            again.Load(in);
        }
        PersistStream second;
        again.Save(second);
        if (second.Text() != first.Text())
            std::abort();
    }
    // The legends' symbols go as the program's next frame takes them: queued for deletion when
    // their legend went, and otherwise kept until exit.
    ObjectTable::DeletePendingControls();
    return 0;
}
