#include "settings/ZezavProgramSettingsChild.h"

#include "ui/UiMetrics.h"

Rect ZezavProgramSettingsChild::DialogRect(int x, int y, int width, int height)
{
    return {BaseUnitsX(x, 4), BaseUnitsY(y, 8), BaseUnitsX(x + width, 4),
            BaseUnitsY(y + height, 8)};
}
