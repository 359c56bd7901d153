/*
 * Picks a control by the property's type number and builds it from the property's text and integer
 * fields, or has PropDlg build it. Branches that return hand their control straight back. The
 * number, check box and two list box branches break out instead, and so pass through the final
 * step that applies permanent hiding. The function keeps no state between calls: the caller
 * supplies the current group and receives a raw pointer to the new control.
 */
#include "ui/PropRow.h"

#include "objects/properties/Prop.h"
#include "platform/window/Wnd.h"
#include "ui/UIButton.h"
#include "ui/UICheckbox.h"
#include "ui/UICornerType.h"
#include "ui/PropDlg.h"
#include "ui/UIColor.h"
#include "ui/UIDivider.h"
#include "ui/UIFloat.h"
#include "ui/UIFontListBox.h"
#include "ui/UIFontStyle.h"
#include "ui/UIGroup.h"
#include "ui/UILineStyle.h"
#include "ui/UIIes.h"
#include "ui/UIListBox.h"
#include "ui/UIModel.h"
#include "ui/UIModelPicture.h"
#include "ui/UIStyle.h"
#include "ui/UISymbol.h"
#include "ui/UITexture.h"
#include "ui/UIPlantNames.h"
#include "ui/UIRText.h"
#include "ui/UIString.h"
#include "ui/UIText.h"
#include "ui/UIListBoxString.h"
#include "ui/UIRoamCam.h"
#include "ui/UIShapeOptions.h"
#include "ui/UIStatic.h"
#include "ui/UITabbar.h"
#include "ui/UITextAlign.h"
#include "ui/UITitle.h"
#include "ui/UIToggle.h"
#include "ui/UITriCheck.h"
#include "ui/UiHost.h"

#include <cwchar>
#include <string>

namespace {
// Reads the number at the start of the text and ignores what follows the digits, so "12 abc" gives
// 12. Empty text, or text that starts with no number, gives 0, which the "> 0" tests below read as
// an unset flag.
int LeadingInt(const std::wstring& text)
{
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// Quantity kind of numbers whose slider moves in tens.
constexpr int kTenStepKind = 19;
} // namespace

// The numbers 8, 20, 31 and 32 have no case, nor has a number below 0 or above 35; these reach the
// fatal error. A new type that must honour IsHiddenForGood has to assign row and break, since a
// direct return skips that step.
UIControl* CreatePropRow(UIControl* panel, UIControl* group, const Prop& prop, int classId)
{
    // The first rows of a panel can come before a group exists, and then hang under the panel
    // itself.
    UIControl* parent = group ? group : panel;
    UIControl* row = nullptr;
    switch (prop.type) {
    case 0:
        return new UITitle(parent, prop.id, prop.value, classId, true);
    case 1:
        // Takes the panel rather than parent, so that one group never nests inside the one before
        // it. The params carry two flags: empty text gives false and false, "0" gives true and
        // false, "1" gives true and true.
        return new UIGroup(panel, prop.id, prop.value, !prop.params.empty(), LeadingInt(prop.params) > 0, prop.extra1);
    case 2:
        return new UIStatic(parent, prop.id, prop.value, prop.params, UIStatic::BackgroundOf(prop));
    case 3:
        return new UIString(parent, prop.id, prop.value, prop.params);
    case 4: {
        const Prop::NumberParams p = prop.ParseNumberParams();
        // The last argument is 10 for the ten-step quantity kind and 0 for other kinds. That kind
        // is compared with the parsed units and has nothing to do with property type 19 below.
        row = new UIFloat(parent, prop.id, prop.value, p.min, p.max, p.softMin, p.softMax, p.decimals, p.label, p.units,
                          LeadingInt(prop.extra1) > 0, p.units == kTenStepKind ? 10.0f : 0.0f);
        break;
    }
    case 5:
        return new UITexture(parent, prop.id, prop.value, prop.params, prop.extra1, prop.extra2, prop.int1, prop.int2);
    case 6:
        return new UIModel(parent, prop.id, prop.value, prop.params, prop.extra1, prop.extra2, prop.int1, prop.int2);
    case 7:
        return new UIModelPicture(parent, prop.id, prop.value, prop.params, prop.extra1, prop.extra2, prop.int1,
                                  prop.int2);
    case 9:
        return new UIStyle(parent, prop.id, prop.value, prop.params, prop.extra1, prop.extra2, prop.int1);
    case 10: {
        // The button gets 0 and 2 wherever ParseColumnParams leaves them untouched.
        int column = 0, columns = 2;
        ParseColumnParams(prop.params, column, columns);
        return new UIButton(parent, prop.id, prop.value, column, columns);
    }
    case 11: {
        int column = 0, columns = 2;
        ParseColumnParams(prop.params, column, columns);
        return new UIToggle(parent, prop.id, prop.value, column, columns);
    }
    case 12:
        row = new UICheckbox(parent, prop.id, prop.value, prop.params);
        break;
    case 13: {
        const Prop::ListParams p = prop.ParseListParams();
        row = new UIListBox(parent, prop.id, prop.value, p.label, p.items);
        break;
    }
    case 14: {
        const Prop::ListParams p = prop.ParseListParams();
        // Parsed like the plain list box, but this one also receives extra1 and the model paths
        // from the same params.
        row = new UIListBoxString(parent, prop.id, prop.value, p.label, p.items, prop.extra1, p.modelPaths);
        break;
    }
    case 15:
        return new UIFontListBox(parent, prop.id, prop.value);
    case 16:
        // The value is decimal text: "255" gives 255, while "0xFF" stops at the x and gives 0.
        return new UIColor(parent, prop.id, static_cast<uint32_t>(std::wcstoul(prop.value.c_str(), nullptr, 10)),
                           prop.params);
    case 17:
        return new UIText(parent, prop.id, prop.value, prop.params);
    case 18:
        return new UIRText(parent, prop.id, prop.value, prop.params, LeadingInt(prop.extra1) > 0,
                           LeadingInt(prop.extra2) > 0);
    case 19:
        return new UIPlantNames(parent, prop.id, prop.value);
    case 21:
        return new UITabbar(parent, prop.id, prop.ParseIntListParams());
    case 22:
        return new UITriCheck(parent, prop.id, prop.value, prop.params);
    case 23:
        return PropDlg::AddCurveTypeRow(parent, prop);
    case 24:
        return new UIDivider(parent, prop.id);
    case 25:
        return new UIShapeOptions(parent, prop.id);
    case 26:
        return new UISymbol(parent, prop.id, prop.value, prop.params, prop.extra1, prop.extra2, prop.int1);
    case 27:
        return new UIIes(parent, prop.id, prop.value, prop.params, prop.extra1, prop.extra2, prop.int1);
    case 28: {
        // The flag and the column placement all come out of the params here; prop.value is not
        // used.
        const Prop::LineStyleParams p = prop.ParseLineStyleParams();
        return new UILineStyle(parent, prop.id, p.flag, prop.extra1, p.column, p.columns);
    }
    case 29:
        return PropDlg::AddCurveCmdsRow(parent, prop);
    case 30:
        return new UICornerType(parent, prop.id, prop.value, prop.params);
    case 33:
        return new UIFontStyle(parent, prop.id, prop.value, prop.params);
    case 34:
        return new UITextAlign(parent, prop.id, prop.value, prop.params);
    case 35:
        return new UIRoamCam(parent, prop.id);
    default:
        break;
    }
    // The cases that break have all set row, so a null here means that the type matched no case.
    if (!row) {
        // The message needs at most 34 characters: 22 of text, 11 for the longest negative int and
        // the terminator.
        wchar_t text[64];
        std::swprintf(text, 64, L"Invalid property type %d", prop.type);
        TheUiHost().FatalError(text);
    }
    // The flags are set whether or not a window exists; GetWnd may answer null, and then there is
    // nothing to hide yet.
    if (prop.IsHiddenForGood()) {
        row->hidden = true;
        row->keepHidden = true;
        if (Wnd* wnd = row->GetWnd())
            wnd->ShowWindow(false);
    }
    return row;
}
