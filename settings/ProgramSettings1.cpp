/*
 * Holds the drawing units and plant mass blend as copies: the constructor takes them from the
 * settings, the data exchange moves them between controls and members, and only OnOK writes them
 * back. Changed units also notify the design and repaint the main frame.
 */
#include "settings/ProgramSettings1.h"

#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsText.h"

ProgramSettings1::ProgramSettings1() : SettingsPage(420, 300)
{
    if (const Settings* s = Settings::Current()) {
        units = initialUnits = s->Metric ? 0 : 1;
        plantMassBlend = s->PlantMassBlend;
    }
}

ProgramSettings1::~ProgramSettings1()
{
    DestroyWindow();
}

bool ProgramSettings1::OnInitDialog()
{
    AddLabel(0, {6, 9, 140, 27}, L"Drawing units:");
    m_metric.groupStart = true;
    m_metric.Create(this, {140, 6, 240, 26}, kMetric, L"Metric");
    m_english.Create(this, {250, 6, 350, 26}, kEnglish, L"English");
    AddLabel(10226, {6, 43, 140, 61}, LoadStr(10226));
    m_blend.Create(kWndVisible, {140, 40, 410, 62}, this, kBlend);
    m_blend.SetItems(SplitStringList(10228), -1);
    return SettingsPage::OnInitDialog();
}

void ProgramSettings1::DoDataExchange(DataExchange& dx)
{
    if (!HasWindow())
        return;
    RadioButton::ExchangeGroup(&m_metric, dx, kMetric, units);
    // A negative selection means nothing is chosen, and the old value stays.
    if (dx.saveAndValidate)
        plantMassBlend = m_blend.GetCurSel() >= 0 ? m_blend.GetCurSel() : plantMassBlend;
    else
        m_blend.SetCurSel(plantMassBlend);
}

void ProgramSettings1::OnOK()
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    // Metric is set before the design is notified, so code that answers can read the new units;
    // unchanged units cause no notice or repaint.
    if (units != initialUnits) {
        s->Metric = units == 0;
        s->SavePreference("Metric");
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->selectionChanged = true;
        TheSettingsHost().NotifyDesign(2);
        TheSettingsHost().RepaintMainFrame();
    }
    s->PlantMassBlend = plantMassBlend;
    s->SavePreference("PlantMassBlend");
}
