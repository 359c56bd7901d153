/*
 * Keeps a dialog's rectangle in the profile and lays out a dialog's button column.
 * StoreDialogPlacement writes eleven 32-bit fields and RestoreDialogPlacement reads them back
 * under the same key; both rely on the normal rectangle being in fields 7 to 10. ButtonColumn
 * measures once in its constructor, and Place reuses those figures for every button.
 */
#include "ui/DialogPlacement.h"

#include "platform/window/Wnd.h"
#include "ui/Button.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr size_t kRecordSize = 44;
constexpr int kShowNormal = 1;
constexpr int kMaxPlacementSide = 16384;
constexpr int kMaxPlacementCoordinate = 32767;

// Joins the bytes lowest first, whatever the machine's own order: 2C 00 00 00 gives 44. The caller
// must have checked the size.
int32_t Field(const std::vector<uint8_t>& bytes, size_t index)
{
    const uint8_t* b = bytes.data() + 4 * index;
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void PutField(std::vector<uint8_t>& bytes, size_t index, int32_t value)
{
    for (size_t k = 0; k < 4; ++k)
        bytes[4 * index + k] = uint8_t(uint32_t(value) >> (8 * k));
}
} // namespace

bool RestoreDialogPlacement(Wnd& dialog, const char* key)
{
    std::vector<uint8_t> bytes;
    if (!TheUiHost().ProfileBinary("Settings", key, bytes) || bytes.size() != kRecordSize)
        return false;
    Rect rect{Field(bytes, 7), Field(bytes, 8), Field(bytes, 9), Field(bytes, 10)};
    rect.left = std::clamp(rect.left, -kMaxPlacementCoordinate, kMaxPlacementCoordinate);
    rect.top = std::clamp(rect.top, -kMaxPlacementCoordinate, kMaxPlacementCoordinate);
    // The corner is bounded first and the size is measured from it. A right edge at or before the
    // left one gives a width of 1.
    rect.right = rect.left + std::clamp(rect.right - rect.left, 1, kMaxPlacementSide);
    rect.bottom = rect.top + std::clamp(rect.bottom - rect.top, 1, kMaxPlacementSide);
    dialog.MoveWindow(rect, true);
    return true;
}

void StoreDialogPlacement(const Wnd& dialog, const char* key)
{
    if (!dialog.HasWindow())
        return;
    std::vector<uint8_t> bytes(kRecordSize, 0);
    const Rect normal = dialog.GetNormalRect();
    // Eleven fields of 4 bytes make exactly the 44 that RestoreDialogPlacement accepts.
    const int32_t fields[11] = {int32_t(kRecordSize), 0, kShowNormal, -1, -1, -1, -1,
                                normal.left, normal.top, normal.right, normal.bottom};
    for (size_t i = 0; i < 11; ++i)
        PutField(bytes, i, fields[i]);
    TheUiHost().WriteProfileBinary("Settings", key, bytes);
}

ButtonColumn::ButtonColumn(const Rect& client, std::initializer_list<Button*> buttons)
{
    width = BaseUnitsX(50, 4);
    for (Button* button : buttons)
        width = std::max(width, button->CalcWidth());
    height = BaseUnitsY(14, 8);
    step = height + BaseUnitsY(6, 8);
    x = client.right - width - 2 * BaseUnitX();
}

void ButtonColumn::Place(Button& button, int top) const { button.MoveWindow({x, top, x + width, top + height}, true); }
