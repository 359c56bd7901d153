// The callout label's panel: the arrow size takes input only while an arrow style is chosen, and
// the help follows what the panel shows.
#include "objects/properties/PropList.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadLabelPropDlg.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CadLabelPanel : public UiTest
{
protected:
    void TearDown() override
    {
        // The panel was created inside the host's window, so it goes before the base class takes
        // the host down.
        panel.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<CadLabelPropDlg> panel;
};

TEST_F(CadLabelPanel, TheArrowSizeWaitsForAnArrowStyle)
{
    CadLabel::InitDefaultProps();
    PropList defaults = CadLabel::DefaultProps();
    panel = std::make_unique<CadLabelPropDlg>();
    panel->InitForDefaults(&defaults, CadLabel::kClassId, -1, -1, CadLabel::kToggleRow, CadLabel::kCurveTypeRow, -1);
    panel->Create(host.get());
    panel->MoveWindow({0, 0, 300, 600});
    panel->ShowWindow(true);
    panel->Refresh();
    EXPECT_EQ(panel->HelpTopic(), 733);
    ASSERT_NE(panel->FindControl(CadLabel::kArrowSizeRow), nullptr);
    // Enabled without any edit, because the class default for the arrow style is 1, a real arrow.
    EXPECT_TRUE(panel->FindControl(CadLabel::kArrowSizeRow)->IsEnabled());
    defaults.Find(CadLabel::kArrowStyleRow)->value = L"0";
    // The value is written straight into the list, past the panel, so the control's state follows
    // only once Refresh has read the rows again. Style 0 disables the size and style 2 enables it
    // again, which shows the state is worked out both ways.
    panel->Refresh();
    EXPECT_FALSE(panel->FindControl(CadLabel::kArrowSizeRow)->IsEnabled());
    defaults.Find(CadLabel::kArrowStyleRow)->value = L"2";
    panel->Refresh();
    EXPECT_TRUE(panel->FindControl(CadLabel::kArrowSizeRow)->IsEnabled());
}

} // namespace
