#include "settings/GrSettings2.h"

#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/KeyValueFile.h"
#include "document/PathUtils.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/WindowMessages.h"
#include "render/Device.h"
#include "settings/Settings.h"
#include "ui/Static.h"
#include "ui/UiTheme.h"

#include <string>
#include <vector>

namespace {

const wchar_t* const kLabels[GrSettings2::kRows] = {L"3D grass:",
                                                    L"Accurate reflections:",
                                                    L"Ambient occlusion:",
                                                    L"Bloom:",
                                                    L"Depth of field:",
                                                    L"Dynamic environment maps:",
                                                    L"Fog:",
                                                    L"Global illumination:",
                                                    L"Shadows:",
                                                    L"Sunlight lens flare:",
                                                    L"Sun rays:",
                                                    L"Vignette:",
                                                    L"Water caustics:"};
const wchar_t* const kHeadings[GrSettings2::kColumns] = {L"Perspective", L"Walkthrough", L"Movie",
                                                         L"Screenshot"};
constexpr int kLabelIds[GrSettings2::kRows] = {10594, 0, 0, 0, 0, 0, 0, 9712, 0, 0, 0, 0, 0};

uint32_t* Masks(Settings& s, int column)
{
    uint32_t* masks[4] = {&s.RP_Design, &s.RP_Roamview, &s.RP_Movie, &s.RP_Screenshot};
    return masks[column];
}

} // namespace

const wchar_t* const GrSettings2::kFeatureNames[kRows] = {
    L"grass", L"refl", L"ao",     L"bloom", L"dof", L"dynenv", L"fog",
    L"gi",    L"shad", L"lensfl", L"sray",  L"vig", L"caus"};
const wchar_t* const GrSettings2::kColumnNames[kColumns] = {L"design", L"rview", L"movie", L"ss"};

GrSettings2::GrSettings2() : GrSettingsPage(420, 430)
{
    if (Settings* s = Settings::Current()) {
        const uint32_t masks[4] = {*Masks(*s, 0), *Masks(*s, 1), *Masks(*s, 2), *Masks(*s, 3)};
        current = FromMasks(masks);
    }
    initial = current;
}

GrSettings2::~GrSettings2()
{
    DestroyWindow();
}

GrSettings2::Grid GrSettings2::FromMasks(const uint32_t masks[kColumns])
{
    Grid grid{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            grid[r][c] = (masks[c] >> r) & 1;
    return grid;
}

void GrSettings2::ToMasks(const Grid& grid, uint32_t masks[kColumns])
{
    for (int c = 0; c < kColumns; ++c) {
        masks[c] = 0;
        for (int r = 0; r < kRows; ++r)
            if (grid[r][c])
                masks[c] |= 1u << r;
    }
}

bool GrSettings2::FullDevice()
{
    return g_Device && g_Device->deviceClass >= 2;
}

bool GrSettings2::OnInitDialog()
{
    const bool full = FullDevice();
    for (int c = 0; c < kColumns; ++c)
        AddLabel(0, {170 + 60 * c, 6, 230 + 60 * c, 24}, kHeadings[c]);
    for (int r = 0; r < kRows; ++r) {
        const int y = 28 + 24 * r;
        Static* label = AddLabel(kLabelIds[r], {6, y + 2, 168, y + 20}, kLabels[r]);
        if (!full && (r == 0 || r == 7))
            label->textColor = UiColors().WarningTextColor;
        for (int c = 0; c < kColumns; ++c) {
            m_boxes[r][c].Create(this, {190 + 60 * c, y, 210 + 60 * c, y + 20},
                                 kFirstBox + 4 * r + c, L"");
            if (!full && (r == 0 || r == 7))
                m_boxes[r][c].EnableWindow(false);
        }
    }
    Static* note = AddLabel(kNote, {6, 28 + 24 * kRows + 4, 410, 28 + 24 * kRows + 22},
                            L"These options are not supported by your video card.");
    note->textColor = UiColors().WarningTextColor;
    note->ShowWindow(!full);
    AddLabel(0, {6, 28 + 24 * kRows + 26, 410, 28 + 24 * kRows + 44},
             L"Note: Hold Shift to toggle the entire row.");
    return GrSettingsPage::OnInitDialog();
}

void GrSettings2::DoDataExchange(DataExchange& dx)
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            bool value = current[r][c];
            Checkbox::Exchange(dx, kFirstBox + 4 * r + c, value);
            current[r][c] = value;
        }
    Apply(current);
}

void GrSettings2::Apply(const Grid& grid)
{
    if (Settings* s = Settings::Current()) {
        uint32_t masks[kColumns];
        ToMasks(grid, masks);
        for (int c = 0; c < kColumns; ++c)
            *Masks(*s, c) = masks[c];
    }
    RequestRender();
}

void GrSettings2::OnOK()
{
    Apply(current);
}
void GrSettings2::OnCancel()
{
    Apply(initial);
}

void GrSettings2::OnControlCommand(int id, int code)
{
    if (id >= kFirstBox && id < kFirstBox + kRows * kColumns) {
        OnBoxClick(id, (HeldModifierFlags() & MK_SHIFT) != 0);
        return;
    }
    GrSettingsPage::OnControlCommand(id, code);
}

void GrSettings2::OnBoxClick(int id, bool shift)
{
    Grid before = current;
    if (Settings* s = Settings::Current()) {
        const uint32_t masks[4] = {*Masks(*s, 0), *Masks(*s, 1), *Masks(*s, 2), *Masks(*s, 3)};
        before = FromMasks(masks);
    }
    UpdateFromControls();
    if (!shift)
        return;
    const int column = (id - kFirstBox) % kColumns;
    for (int r = 0; r < kRows; ++r) {
        if (current[r] == before[r])
            continue;
        const bool state = current[size_t((id - kFirstBox) / kColumns)][size_t(column)];
        current[r].fill(state);
        UpdateData(false);
        return;
    }
}

void GrSettings2::ResetToDefaults()
{
    const uint32_t masks[4] = {0x197D, 0x1F7D, 0x1FFF, 0x1FFF};
    current = FromMasks(masks);
    UpdateData(false);
}

void GrSettings2::WriteToFile(KeyValueFile& file)
{
    UpdateFromControls();
    for (int c = 0; c < kColumns; ++c) {
        std::wstring value;
        for (int r = 0; r < kRows; ++r)
            if (current[r][c])
                value += (value.empty() ? L"" : L",") + std::wstring(kFeatureNames[r]);
        file.Add(std::wstring(L"render_") + kColumnNames[c], value);
    }
}

void GrSettings2::ReadFromFile(const KeyValueFile& file)
{
    for (int c = 0; c < kColumns; ++c) {
        const KeyValueFile::Entry* entry = file.Find(std::wstring(L"render_") + kColumnNames[c]);
        if (!entry)
            continue;
        std::vector<std::wstring> items;
        size_t start = 0;
        while (start <= entry->value.size()) {
            size_t comma = entry->value.find(L',', start);
            if (comma == std::wstring::npos)
                comma = entry->value.size();
            std::wstring item = entry->value.substr(start, comma - start);
            TrimWhiteSpace(item);
            items.push_back(std::move(item));
            start = comma + 1;
        }
        for (int r = 0; r < kRows; ++r) {
            bool found = false;
            for (const std::wstring& item : items)
                found = found || EqualNoCase(item, kFeatureNames[r]);
            current[r][c] = found;
        }
    }
    UpdateData(false);
}
