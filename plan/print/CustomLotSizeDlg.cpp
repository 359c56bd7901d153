/*
 * Runs the shared size dialog with an upper limit that depends on the user's units. The limit is
 * settled as the dialog opens, and the base then clamps each side to it on loss of focus. It hands
 * back the length as typed, which decides whether the message with the maximum appears.
 */
#include "plan/print/CustomLotSizeDlg.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"

CustomLotSizeDlg::CustomLotSizeDlg(Wnd* parent, float width, float depth)
    : CustomSizeDlg(380, 200, L"Custom Lot Size",
                    L"Set the size of the building lot in feet or meters. The size of the drawing area will be "
                    L"calculated automatically using the current print scale.",
                    {kWidthEdit, L"Width:", 1, 0, kMinLot, kMaxLot, false},
                    {kDepthEdit, L"Depth:", 1, 0, kMinLot, kMaxLot, false}, width, depth)
{
    (void)parent;
}

bool CustomLotSizeDlg::OnInitDialog()
{
    maxLot = UsesMetricUnits() ? kMaxMetricLot : kMaxLot;
    m_fields[0].most = m_fields[1].most = maxLot;
    return CustomSizeDlg::OnInitDialog();
}

void CustomLotSizeDlg::OnClamped(int, float parsed)
{
    // The field already holds the clamped value here, so only the parsed length can tell that the
    // entry was too large.
    if (parsed > maxLot)
        ShowMaxLotMessage();
}

void CustomLotSizeDlg::ShowMaxLotMessage()
{
    const std::wstring most = FormatValue(1, maxLot, 0);
    const std::wstring text = FormatWithText(FormatWithText(LoadStr(kMaxLotMessage), most), most);
    TheDesignHost().MessageBoxText(text, MB_OK | MB_ICONINFORMATION, Handle());
}
