#include "document/ObjectsFile.h"

#include "document/MemStream.h"
#include "document/ObjectList.h"
#include "document/OpenDesign.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "document/PathUtils.h"

#include <vector>

bool LoadObjectsFile(std::wstring_view path, ObjectList& list, WindowHandle page)
{
    const std::unique_ptr<MemStream> file =
        SuperFileMgr::Get().OpenRead(std::wstring(path), TextEncoding::Utf16);
    if (!file) {
        TheDesignHost().ErrorBoxRes(6138, ShownPath(path), page);
        return false;
    }
    PersistStream stream(*file);
    const auto version = static_cast<int>(stream.ReadFileVersion());
    // Object readers interpret values by the version of the file being read.
    Scene* scene = OpenDesign();
    const int designVersion = scene ? scene->fileVersion : 0;
    if (scene)
        scene->fileVersion = version;
    // The objects are read for the open design, which keeps its one-per-design objects.
    if (!list.GetScene())
        list.SetScene(scene);
    const std::vector<int> skipped = {ClassIds::Terrain};
    list.Load(stream, &skipped);
    if (scene)
        scene->fileVersion = designVersion;
    return true;
}
