#include "objects/OutlineDetailRefusal.h"

#include "core/Log.h"
#include "core/OutlineDetail.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"

#include <string>

namespace {

// refused: the loop past the limit, null when every loop is within it.
bool Refuse(const std::vector<Vec3>* refused, bool& told)
{
    if (!refused) {
        told = false;
        return false;
    }
    if (!told) {
        // Set before the box is shown: a frame drawn while it is up must not ask again.
        told = true;
        Log("An outline of %zu points has more than %zu inward corners: its surface is not built",
            refused->size(), kMaxInwardCorners);
        TheDesignHost().MessageBoxRes(kOutlineTooDetailedMessage, std::to_wstring(kMaxInwardCorners),
                                      MB_OK | MB_ICONWARNING);
    }
    return true;
}

} // namespace

bool RefuseOutlineDetail(const std::vector<Vec3>& outline, bool& told)
{
    return Refuse(WithinOutlineDetail(outline) ? nullptr : &outline, told);
}

bool RefuseOutlineDetail(const std::vector<std::vector<Vec3>>& loops, bool& told)
{
    for (const std::vector<Vec3>& loop : loops)
        if (!WithinOutlineDetail(loop))
            return Refuse(&loop, told);
    return Refuse(nullptr, told);
}
