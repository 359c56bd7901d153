// Camera-path keys come from designs, the clipboard and undo: any text must load into a path
// whose film samples in bounded time and memory, with finite poses, and whose caption list
// never outgrows its viewpoints.
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "shape/Curve.h"
#include "walkthrough/RoamCam.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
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
        RoamCam path;
        path.Load(in);
        if (path.Captions().size() > path.ViewpointCount() + 1)
            std::abort();
        path.Rebuild();
        for (float rate : {30.0f, 7.0f}) {
            const int frames = path.SamplePoses(rate);
            if (frames < 0 || size_t(frames) > RoamCam::kMaxPoses || size_t(frames) != path.Poses().size())
                std::abort();
            if (path.ViewpointCount() > 0 && frames == 0)
                std::abort();
            for (const CameraPose& pose : path.Poses())
                if (!Finite(pose.eye) || !Finite(pose.target))
                    std::abort();
        }
        PersistStream out;
        path.Save(out);
        PersistStream again(out.Text());
        RoamCam copy;
        copy.Load(again);
        if (copy.ViewpointCount() != path.ViewpointCount())
            std::abort();
    }
    EndFuzzInput(scene);
    return 0;
}
