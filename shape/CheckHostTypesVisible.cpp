/*
 * Refuses in two stages, each with its own message: first when the filters hide every host class,
 * then when no host object without the hidden state is found. The names are joined up front
 * because both messages take them. Without an open scene the answer is false and no message
 * appears.
 */
#include "shape/CheckHostTypesVisible.h"

#include "core/StringTable.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"

#include <string>

namespace {
constexpr uint32_t kHiddenType = 0x10000;
constexpr int kTypesHiddenText = 8454;  // "%s objects are currently hidden. ..."
constexpr int kNoVisibleHostText = 8453; // "This object can only be attached to an existing %s object, ..."

bool HiddenByType(const std::vector<uint32_t>& filters, int classId)
{
    // The low 16 bits hold the class and bit 16 hides it: 0x10005 hides class 5. The first
    // matching entry decides; a class without one counts as shown.
    for (uint32_t entry : filters)
        if (static_cast<int>(entry & 0xFFFF) == classId)
            return (entry & kHiddenType) != 0;
    return false;
}
} // namespace

bool CheckHostTypesVisible(const std::vector<int32_t>& hostClassIds, const std::vector<int32_t>& nameStringIds)
{
    std::wstring names;
    for (size_t i = 0; i < nameStringIds.size(); ++i) {
        if (i)
            names += L'/';
        names += LoadStr(static_cast<uint32_t>(nameStringIds[i]));
    }
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return false;
    ObjectList& objects = scene->GetObjectList();
    // An empty class list must not pass for all hidden, as the loop would leave true standing.
    bool allHidden = !hostClassIds.empty();
    for (int32_t classId : hostClassIds)
        allHidden = allHidden && HiddenByType(objects.Filters(), classId);
    if (allHidden) {
        TheDesignHost().MessageBoxRes(kTypesHiddenText, names, MB_OK | MB_ICONWARNING);
        return false;
    }
    {
        // The block ends the lock before the message below opens.
        ObjectListLock lock(&objects);
        for (int32_t classId : hostClassIds)
            for (const Object* object : objects.UpdateOrder())
                if (object->IsKindOf(classId) && !object->HasState(Object::StateHidden))
                    return true;
    }
    TheDesignHost().MessageBoxRes(kNoVisibleHostText, names, MB_OK | MB_ICONWARNING);
    return false;
}
