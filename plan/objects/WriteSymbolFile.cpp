/*
 * Saves the selected plan objects of the open design as a symbol file. The objects are gathered
 * under the list's lock, sorted by render priority and written to a temporary file, which is
 * committed to the target path only after every write succeeded. When writing fails,
 * WriteFailureMessage picks the message for the error box.
 */
#include "plan/objects/CadSymbol.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "document/FileStream.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SaveTempFile.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The plan object kinds a symbol file holds.
bool IsSymbolMemberKind(const Object& o)
{
    // Both tests must pass: the object is a plan object and also one of the listed kinds, so other
    // plan objects in the selection are left out silently.
    if (!o.IsKindOf(ClassIds::CadObject))
        return false;
    for (int id : {ClassIds::CadShape, ClassIds::CadText, ClassIds::CadDim, ClassIds::CadRadialDim, ClassIds::CadLabel,
                   ClassIds::CadPlantLabel, ClassIds::CadSymbol})
        if (o.IsKindOf(id))
            return true;
    return false;
}

// Which of the three messages tells why the file cannot be made.
int WriteFailureMessage(const std::wstring& full)
{
    const std::string native = NativePath(full).string();
    struct stat st{};
    // The mode bits are tested besides access because a process with root rights passes access
    // even on a file without any write bit. An existing file that is writable gives 6208, the
    // general failure.
    if (::stat(native.c_str(), &st) == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.c_str(), W_OK) != 0 ? 7033 : 6208;
    const size_t slash = native.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : native.substr(0, slash);
    // Reached only when the target does not exist, so the folder decides. A missing folder sets
    // ENOENT and gives 7032; a read-only volume or denied rights give 7033.
    if (::access(folder.c_str(), W_OK) != 0)
        return errno == EROFS || errno == EACCES ? 7033 : 7032;
    return 7032;
}

} // namespace

// True only when the file was committed. No open design and an empty selection return false
// without an error box; a failed write shows one.
bool WriteSymbolFile(const std::wstring& path)
{
    DesignHost& design = TheDesignHost();
    Scene* scene = design.OpenDesign();
    if (!scene)
        return false;
    CreateFolderTree(path);
    std::vector<Object*> written;
    {
        ObjectList& list = scene->GetObjectList();
        ObjectListLock lock(&list);
        for (Object* o : list.UpdateOrder()) {
            if (!o || !o->IsSelected() || o->HasState(Object::StateNoSelectAll) || !IsSymbolMemberKind(*o))
                continue;
            // A symbol of objects gives its members (one level); a picture symbol stands as itself.
            if (o->IsKindOf(ClassIds::CadSymbol) && !static_cast<CadSymbol*>(o)->Picture) {
                // Members skip the selection and kind tests above. A symbol without members adds
                // nothing, so selecting only that one ends in the empty case below.
                for (Object* member : static_cast<CadSymbol*>(o)->Members)
                    written.push_back(member);
                continue;
            }
            written.push_back(o);
        }
    }
    // A file without a section would not read back.
    if (written.empty()) {
        Log("No plan objects selected for the symbol file %s", WideToUtf8(ShownPath(path)).c_str());
        return false;
    }
    // Sorted after symbols were opened up, so members take their place by their own priority.
    // Stability keeps the update order among equals: priorities 5, 3, 5 become 3, 5, 5 with the
    // two fives in their former order.
    std::stable_sort(written.begin(), written.end(),
                     [](const Object* a, const Object* b) { return a->GetRenderPriority() < b->GetRenderPriority(); });

    const std::wstring full = ResolvePath(path);
    const std::string native = NativePath(full).string();
    struct stat st{};
    // A read-only file stays as it is, even where its folder would let a new file replace it.
    const bool readOnly = ::stat(native.c_str(), &st) == 0 &&
                          ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.c_str(), W_OK) != 0);
    bool written_ok = false;
    if (!readOnly) {
        SaveTempFile temp(full);
        FileStream file;
        if (!temp.Path().empty() && file.Open(temp.Path(), 1, TextEncoding::Utf16)) {
            {
                // The scope ends the stream before the file is flushed and closed.
                PersistStream stream(file);
                stream.WriteInt(L"Count", int32_t(written.size()));
                for (Object* o : written) {
                    stream.WriteString(L"[Class]", o->ClassName());
                    o->Save(stream);
                }
            }
            bool ok = file.Flush();
            file.Close();
            // Asked after closing, so that an error during the close counts as well; a failure
            // here keeps Commit from being called.
            ok = ok && !file.WriteFailed();
            written_ok = ok && temp.Commit(full);
        }
    }
    if (!written_ok) {
        const int message = readOnly ? 7033 : WriteFailureMessage(full);
        Log("Error writing the symbol file %s", WideToUtf8(ShownPath(path)).c_str());
        design.ErrorBoxRes(message, ShownPath(path));
        return false;
    }
    return true;
}
