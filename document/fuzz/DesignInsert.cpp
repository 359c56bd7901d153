// Pastes arbitrary bytes into the open design as copied objects or an inserted selection file
// arrive: the clipboard's bytes and a file on disk both go through the insert.
#include "core/Mat4.h"
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& scene = FuzzScene();
    const std::wstring file = FuzzInputFile("input.sel", data, size);
    // The first byte picks the paste's form: moved into view or not, mirrored or not.
    const uint8_t form = size ? data[0] : 0;
    Mat4 mirror = kIdentityMatrix;
    mirror.m[0] = -1;
    scene.InsertDesign(file, form & 1, form & 2 ? &mirror : nullptr);
    scene.Update();
    // What was pasted goes again, so that the design stays small from input to input.
    scene.DeleteSelection();
    scene.Update();
    App::ClearCommands();
    App::DeletePendingControls();
    PurgeFuzzModels();
    return 0;
}
