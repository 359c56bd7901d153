/*
 * Edits the skyline's picture, size and angle in a Record and applies it to the settings while the
 * dialog is open. The size is a whole number of tenths here but a plain float in the settings, so
 * it is converted on the way in and out. The options button reads and sets the picture path
 * through two window messages instead of the usual exchange. Cancel applies the record taken at
 * construction.
 */
#include "settings/EnvSettings4.h"

#include "core/Measure.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "settings/PresetValues.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSkylineAngleKind = 3;

} // namespace

EnvSettings4::EnvSettings4() : SettingsPage(420, 300)
{
    if (const Settings* s = Settings::Current()) {
        // A stored size of 5.0 becomes 50, which is also used when the stored value is not finite.
        // The clamp keeps the rounded result within the range of int.
        const double tenths =
            std::isfinite(s->SkylineSize) ? std::clamp(double(s->SkylineSize) * 10, -1e6, 1e6) : 50;
        current = {s->Skyline, s->AddSkyline, int(std::lround(tenths)), s->SkylineAngle};
    }
    initial = current;
}

EnvSettings4::~EnvSettings4()
{
    DestroyWindow();
}

bool EnvSettings4::OnInitDialog()
{
    m_add.Create(this, {6, 6, 200, 26}, kAdd, L"Add skyline");
    AddLabel(9782, {6, 37, 100, 55}, L"Skyline:");
    m_picture.Create(this, {100, 34, 260, 94}, kPicture);
    m_picture.SetPath(current.skyline);
    // As high as a themed button, 4 px wider, 2 px right of the picture, centred on it.
    const int height = 24;
    // The picture spans 34 to 94, so its centre is 64 and the button runs from 52 to 76.
    m_options.Create(this, {262, 64 - height / 2, 262 + height + 4, 64 + height / 2});
    AddLabel(9783, {6, 107, 100, 125}, L"Size:");
    m_size.Create(this, {100, 104, 330, 128}, kSizeSlider, true);
    // The slider counts tenths, so 1 to 100 stands for sizes from 0.1 to 10.
    m_size.min = 1;
    m_size.max = 100;
    m_sizeEdit.Create(this, {336, 105, 410, 127}, kSizeEdit);
    AddLabel(9784, {6, 137, 100, 155}, L"Angle:");
    m_angle.Create(this, {100, 134, 330, 158}, kAngleSlider, true);
    m_angle.min = -180;
    m_angle.max = 180;
    m_angleEdit.Create(this, {336, 135, 410, 157}, kAngleEdit);
    return SettingsPage::OnInitDialog();
}

void EnvSettings4::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        Checkbox::Exchange(dx, kAdd, current.add);
        m_size.Exchange(dx, kSizeSlider, current.size);
        if (dx.saveAndValidate)
            current.angle = m_angle.value;
        else
            m_angle.SetValue(current.angle);
    }
    Refresh();
}

void EnvSettings4::Refresh()
{
    // Runs before the window test, so the record reaches the settings even when there are no
    // controls to update.
    Apply(current);
    if (!HasWindow())
        return;
    SetItemText(kSizeEdit, std::to_wstring(current.size));
    SetItemText(kAngleEdit, FormatValue(kSkylineAngleKind, current.angle, 0));
    EnableItems({kPicture, kSizeEdit, kAngleEdit, kSizeSlider, kAngleSlider, 9782, 9783, 9784},
                current.add);
    // The mouse handlers check this button's state, so disabling it also turns off clicks on the
    // picture.
    m_options.Enable(current.add);
}

void EnvSettings4::Apply(const Record& r)
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    bool changed = false;
    if (!EqualNoCase(s->Skyline, r.skyline)) {
        s->Skyline = r.skyline;
        changed = true;
    }
    if (s->AddSkyline != r.add) {
        s->AddSkyline = r.add;
        changed = true;
    }
    const float size = float(r.size) / 10.0f;
    // The tolerance is far below one slider step of 0.1, so a step counts as a change and float
    // rounding does not. The negated form also treats a stored NaN as different and replaces it.
    if (!(std::fabs(s->SkylineSize - size) < 0.01f)) {
        s->SkylineSize = size;
        changed = true;
    }
    if (!(std::fabs(s->SkylineAngle - r.angle) < 1e-5f)) {
        s->SkylineAngle = r.angle;
        changed = true;
    }
    // The sky rebuilds its skyline ring when it finds the settings changed.
    if (changed) {
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->OnEnvironmentChanged();
        RequestRender();
    }
}

void EnvSettings4::OnOK()
{
    Apply(current);
}
void EnvSettings4::OnCancel()
{
    Apply(initial);
}

void EnvSettings4::OnEditKillFocus(int id)
{
    if (id == kSizeEdit) {
        // Entries are limited to the slider's range: 0 becomes 1 and 250 becomes 100.
        const int size =
            int(std::clamp<long long>(LeadingWholeNumber(ItemText(id).c_str()), 1, 100));
        SetItemText(id, std::to_wstring(size));
        // The slider is set first because the exchange takes the size from it, not from the edit
        // field.
        m_size.SetValue(float(size));
        UpdateFromControls();
    } else if (id == kAngleEdit) {
        float value = float(ReadLeadingNumber(ItemText(id)));
        // A value that is not finite becomes 0, and 200 becomes 180.
        value = std::isfinite(value) ? std::clamp(value, -180.0f, 180.0f) : 0.0f;
        SetItemText(id, FormatValue(kSkylineAngleKind, value, 0));
        m_angle.SetValue(value);
        UpdateFromControls();
    }
}

intptr_t EnvSettings4::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // lParam points to the sender's string, which is copied at once. Refresh then applies the new
    // path, as no exchange carries it. A null pointer falls through to the base class.
    if (msg == TextureOptionsButton::kSetValue && lParam) {
        current.skyline = *reinterpret_cast<const std::wstring*>(lParam);
        m_picture.SetPath(current.skyline);
        Refresh();
        return 0;
    }
    // Answers by writing the current path into the string the sender supplied.
    if (msg == TextureOptionsButton::kGetValue && lParam) {
        *reinterpret_cast<std::wstring*>(lParam) = current.skyline;
        return 0;
    }
    return SettingsPage::OnMessage(msg, wParam, lParam);
}

void EnvSettings4::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    // The point is in client coordinates and the picture's rectangle in screen coordinates, hence
    // the conversion. A click on the picture acts like the options button.
    if (m_options.IsEnabled() && m_picture.HasWindow() &&
        m_picture.GetWindowRect().Contains(ClientToScreen(point)))
        m_options.OnEdit();
}

void EnvSettings4::OnRButtonDown(unsigned flags, Point point)
{
    (void)flags;
    // The same test as for the left button; the menu opens at the point clicked.
    if (m_options.IsEnabled() && m_picture.HasWindow() &&
        m_picture.GetWindowRect().Contains(ClientToScreen(point)))
        m_options.ShowMenu(ClientToScreen(point));
}
