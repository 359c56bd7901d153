/*
 * Keeps an embedded object's pixel size and a redraw mark: accepted sizes set the mark, and a
 * reported change also reaches the owner.
 */
#include "render/OleItem.h"

#include "objects/Object.h"

OleItem::Rect OleItem::GetItemPosition() const
{
    return {kItemOrigin, kItemOrigin, kItemOrigin + extentWidth, kItemOrigin + extentHeight};
}

bool OleItem::ChangeItemPosition(const Rect& frame)
{
    // Taken in 64 bits, so edges at -2000000000 and 2000000000 give 4000000000 and are refused
    // instead of wrapping.
    const int64_t w = int64_t(frame.right) - frame.left, h = int64_t(frame.bottom) - frame.top;
    if (w <= 0 || h <= 0 || w > 2147483647 - kItemOrigin || h > 2147483647 - kItemOrigin)
        return false;
    extentWidth = int32_t(w);
    extentHeight = int32_t(h);
    dirty = true;
    return true;
}

bool OleItem::UpdateExtent(int32_t width, int32_t height, bool activeInPlace)
{
    if (activeInPlace || width <= 0 || height <= 0 || (width == extentWidth && height == extentHeight))
        return false;
    extentWidth = width;
    extentHeight = height;
    dirty = true;
    return true;
}

void OleItem::OnChange()
{
    dirty = true;
    if (Object* o = Object::FromHandle(owner))
        o->MarkChanged(1);
}
