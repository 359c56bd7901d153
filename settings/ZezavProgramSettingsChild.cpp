#include "settings/ZezavProgramSettingsChild.h"

#include "ui/UiMetrics.h"

Rect ZezavProgramSettingsChild::DialogRect(int x, int y, int width, int height)
{
    // The pages stand in the dialog's page area, 8 units in from its left edge.
    constexpr int kPageLeft = 8;
    return {BaseUnitsX(kPageLeft + x, 4), BaseUnitsY(y, 8), BaseUnitsX(kPageLeft + x + width, 4),
            BaseUnitsY(y + height, 8)};
}
