// A custom model's keys and model blob come from designs, the clipboard and undo: any text must
// load into an object that builds its editable mesh, rebuilds, moves, mirrors and saves without
// harm, with finite placement values in range, and what it saves must load again alike.
#include "catalog/CustomModel.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "render/Model.h"
#include "render/Part.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int Triangles(const CustomModel& m)
{
    const Model* model = m.GetModel();
    return model && model->Root() ? model->Root()->CountTriangles() : 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    {
        std::wstring text;
        text.reserve(size);
        for (size_t i = 0; i < size; ++i)
            text += wchar_t(data[i]);
        PersistStream in(text);
        CustomModel object;
        object.Load(in);
        object.Rebuild();
        if (!Finite(object.pos) || !Finite(object.scale) || !Finite(object.angles) || !std::isfinite(object.elevation))
            std::abort();
        if (std::fabs(object.elevation) > 3600 || object.scale.x < 0.1f || object.scale.x > 500 || object.mirror > 7)
            std::abort();
        object.BuildTris();
        object.Mirror(true, false, false);
        object.Scale(object.GetTransform(), {0, 0, 0}, object.GetAnchor(), object.scale, {0.5f, 0, 0});
        object.Rebuild();
        for (const auto& tri : object.tris)
            for (int k = 0; k < 3; ++k)
                if (tri->corners[k] < 0 || size_t(tri->corners[k]) >= object.vertices.size())
                    std::abort();
        const std::vector<uint8_t> snapshot = object.WriteSnapshot();
        if (!object.ReadSnapshot(snapshot) || object.WriteSnapshot() != snapshot)
            std::abort();
        PersistStream out;
        object.Save(out);
        PersistStream again(out.Text());
        CustomModel copy;
        copy.Load(again);
        // The regenerated model travels whole.
        if (!object.tris.empty() && Triangles(copy) != Triangles(object))
            std::abort();
    }
    EndFuzzInput(scene);
    return 0;
}
