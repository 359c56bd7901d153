// Symbol files and the label sections of designs come from anywhere: a file of any bytes must
// read into a symbol (or none) without looping, and a label section into values its rebuild can
// use.
#include "core/Log.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "objects/ObjectTable.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/CadSymbol.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::wstring TextOf(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    return text;
}

void CheckFinite(const Box3& b)
{
    if (Box3IsEmpty(b))
        return;
    if (!std::isfinite(b.minX) || !std::isfinite(b.maxX) || !std::isfinite(b.minZ) || !std::isfinite(b.maxZ))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path home = FuzzHome();
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0: {
        // The bytes as a symbol file: UTF-16 or 8-bit text, with or without its mark.
        const std::filesystem::path path = home / "fuzz.sym";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
        }
        CadSymbol symbol(kNoHandle);
        symbol.SetPath(Utf8ToWide(path.string()));
        symbol.UpdateMatrix();
        symbol.Rebuild();
        if (symbol.Members.size() != symbol.MemberMatrices.size())
            std::abort();
        if (!(symbol.NaturalSize[0] >= 0.0f) || !(symbol.Size[0] >= symbol.MinSize))
            std::abort();
        CheckFinite(symbol.Bounds);
        break;
    }
    case 1: {
        const std::wstring text = TextOf(data + 1, size - 1);
        PersistStream in{std::wstring_view(text)};
        CadPlantLabel label;
        label.Load(in);
        label.Rebuild();
        if (!(label.Size >= 0.0f && label.Size <= 720.0f))
            std::abort();
        CheckFinite(label.Bounds);
        break;
    }
    default: {
        const std::wstring text = TextOf(data + 1, size - 1);
        PersistStream in{std::wstring_view(text)};
        Cad3DLabel label;
        label.Load(in);
        if (label.ShapeType < 0 || label.ShapeType > 2 || label.PrintStyle < 0 || label.PrintStyle > 3)
            std::abort();
        int32_t picture[2];
        Cad3DLabel::PictureSize(label.Size[0], label.Size[1], true, picture);
        if (picture[0] < 1 || picture[0] > 4096 || picture[1] < 1 || picture[1] > 4096)
            std::abort();
        label.Rebuild();
        CheckFinite(label.Bounds);
        break;
    }
    }
    // The symbols' members and the labels' pictures go as the program's next frame takes them:
    // queued for deletion when their owner went, and otherwise kept until exit.
    ObjectTable::DeletePendingControls();
    return 0;
}
