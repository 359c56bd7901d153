/*
 * Runs the wizard page that collects a plant's botanical name, mature age, mature height and
 * hardiness zones, and writes the answers to an information file. The constructors fill the fields
 * from a plant, a picture's description or the profile before any control exists; OnInitDialog
 * then creates the controls and shows the fields in them. Leaving an edit field tidies its text,
 * and leaving the page reads the controls back, so the fields hold the answers when
 * BuildPlantInfoRow turns them into cells.
 */
#include "plants/PlantInfoWizPage.h"

#include "catalog/ResourceInfoDb.h"
#include "core/Caption.h"
#include "core/Measure.h"
#include "core/StringPool.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "document/UserProfile.h"
#include "objects/DesignHost.h"
#include "plants/Plant.h"
#include "plants/PlantInfo.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantZoneDlg.h"
#include "ui/UiMetrics.h"
#include "ui/WizardDialog.h"
#include "zezav/ZezavPlant.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr std::string_view kInfoSection = "Settings";
constexpr int kReadOnlyError = 7033, kBadPathError = 7032, kInUseError = 6208;

std::wstring AgeText(float months)
{
    // The finite test comes first because a NaN would pass through the clamp unchanged. An age of
    // 0, used when the plant has no model entry, becomes 3 months; 500 becomes 360.
    const float held = std::isfinite(months) ? months : 0.0f;
    return FormatAge(std::clamp(held, PlantInfoWizPage::kMinAge, PlantInfoWizPage::kMaxAge),
                     PlantInfoWizPage::kMaxAge, true);
}

float HeldHeight(float inches)
{
    const float held = std::isfinite(inches) ? inches : 0.0f;
    return std::clamp(held, PlantInfoWizPage::kMinHeight, PlantInfoWizPage::kMaxHeight);
}

// A cell of the information file keeps its quotes and stays on its line.
std::wstring CleanCell(std::wstring text)
{
    for (wchar_t& c : text)
        if (c == L'"')
            c = L'\'';
        else if (c == L'\t' || c == L'\r' || c == L'\n')
            c = L' ';
    // Trimming comes last, so a tab or line break at either end, by now a space, is removed too.
    TrimWhiteSpace(text);
    return text;
}

std::wstring BotanicalNameOf(const Plant& plant)
{
    // A botanical name set on the plant itself wins over the one in its model's record.
    if (!plant.CustBot.empty())
        return plant.CustBot;
    const PlantModelEntry* entry = plant.Model ? plant.Model->Entry() : nullptr;
    return entry ? entry->info.BotanicalName : std::wstring();
}

} // namespace

PlantInfoWizPage::PlantInfoWizPage(const Plant& plant, std::wstring pageTitle)
    : WizardPage(kTemplateId, BaseUnitsX(366, 4), BaseUnitsY(201, 8)), title(std::move(pageTitle))
{
    botanicalName = BotanicalNameOf(plant);
    // Without a model entry the page opens with no zone ticked and the least age and height, 3
    // months and 1 inch.
    const PlantModelEntry* entry = plant.Model ? plant.Model->Entry() : nullptr;
    SetZones(entry ? entry->info.Zones : std::wstring());
    matureAgeText = AgeText(entry ? entry->info.MatureAge : 0.0f);
    matureHeightText = FormatValue(kValueLength, HeldHeight(entry ? entry->info.MatureHeight : 0.0f), 0);
}

PlantInfoWizPage::PlantInfoWizPage(const ZezavPlant& plant, std::wstring pageTitle)
    : WizardPage(kTemplateId, BaseUnitsX(366, 4), BaseUnitsY(201, 8)), title(std::move(pageTitle))
{
    // A picture without a database record still yields figures here: PlantInfo supplies 240 months
    // and 240 inches, both within the page's limits.
    const PlantInfo info(plant.PicturePath());
    botanicalName = info.BotanicalName;
    SetZones(info.Zones);
    matureAgeText = AgeText(info.MatureAge);
    matureHeightText = FormatValue(kValueLength, HeldHeight(info.MatureHeight), 0);
}

PlantInfoWizPage::PlantInfoWizPage(std::wstring pageTitle)
    : WizardPage(kTemplateId, BaseUnitsX(366, 4), BaseUnitsY(201, 8)), title(std::move(pageTitle)), newItem(true)
{
    const AppProfile::ReadBatch batch;
    const std::wstring age = AppProfile::GetString(kInfoSection, "PI_MatAge", L"2 years");
    const std::wstring height = AppProfile::GetString(kInfoSection, "PI_MatHeight", L"36\"");
    SetZones(AppProfile::GetString(kInfoSection, "PI_Zones", L"1,2,3,4,5,6,7,8,9,10,11"));
    // The saved texts are parsed, limited and formatted again, so a profile value out of range is
    // shown at the nearest limit.
    matureAgeText = AgeText(ParseAge(age));
    matureHeightText = FormatValue(kValueLength, HeldHeight(ParseLength(height)), 0);
}

void PlantInfoWizPage::SetZones(const std::wstring& zones)
{
    // The text replaces the earlier ticks instead of adding to them. "3, 5x,12" ticks zones 3 and
    // 5: the blank is skipped, reading stops at the x, and 12 is out of range.
    zoneTicks.fill(false);
    std::vector<std::wstring> pieces;
    SplitString(zones.c_str(), pieces, L',');
    for (const std::wstring& piece : pieces) {
        // Leading blanks skipped, the digits up to the first other character; none gives 0.
        const long zone = std::wcstol(piece.c_str(), nullptr, 10);
        if (zone >= 1 && zone <= 11)
            zoneTicks[size_t(zone - 1)] = true;
    }
}

std::wstring PlantInfoWizPage::ZonesText() const
{
    std::wstring text;
    // Ticks at indexes 0, 2 and 10 give "1,3,11", a form SetZones can read back.
    for (size_t i = 0; i < zoneTicks.size(); ++i)
        if (zoneTicks[i])
            text += (text.empty() ? L"" : L",") + std::to_wstring(i + 1);
    return text;
}

bool PlantInfoWizPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 540, 28}, kHeadingId, L"Enter Plant Information");
    m_intro.Create(this, {10, 34, 540, 84}, -1,
                   L"Enter information describing the plant. Enter the age in years, such as 2.5 for two years six "
                   L"months. Enter the height in feet or meters. Make your best guess for any values that you don't "
                   L"know.");
    m_intro.wrap = true;
    m_commonLabel.Create(this, {10, 94, 130, 112}, -1, L"Common name:");
    m_common.Create(this, {134, 94, 460, 112}, kCommonId, commonName);
    m_botanicalLabel.Create(this, {10, 122, 130, 140}, -1, L"Botanical name:");
    m_botanical.Create(this, {134, 120, 400, 142}, kBotanicalId);
    m_optional.Create(this, {406, 122, 500, 140}, -1, L"(optional)");
    m_ageLabel.Create(this, {10, 152, 130, 170}, -1, L"Mature age:");
    m_age.Create(this, {134, 150, 260, 172}, kAgeId);
    m_heightLabel.Create(this, {10, 182, 130, 200}, -1, L"Mature height:");
    m_height.Create(this, {134, 180, 260, 202}, kHeightId);
    m_zonesLabel.Create(this, {10, 214, 130, 232}, -1, L"Planting zones:");
    for (int i = 0; i < 11; ++i) {
        // Six boxes to a row: zone 7 has index 6 and starts the second row at x 134, y 234.
        const int x = 134 + (i % 6) * 52, y = 212 + (i / 6) * 22;
        m_zones[i].Create(this, {x, y, x + 50, y + 20}, kZoneIds[i], std::to_wstring(i + 1));
    }
    m_zonesButton.Create(this, {134, 260, 330, 284}, kZonesButtonId, L"Plant Hardiness Zones...");
    InitHeading();
    // This must follow the creation of all controls, since it copies the fields into them through
    // DoDataExchange.
    UpdateData(false);
    return true;
}

void PlantInfoWizPage::DoDataExchange(DataExchange& dx)
{
    // Serves both directions, fields to controls and back. The box ids don't run in zone order, so
    // they must be looked up in kZoneIds. The common name is a plain label and is never read back;
    // UpdateDisplay sets it.
    for (size_t i = 0; i < zoneTicks.size(); ++i)
        Checkbox::Exchange(dx, kZoneIds[i], zoneTicks[i]);
    ExchangeText(dx, kBotanicalId, botanicalName);
    ExchangeText(dx, kAgeId, matureAgeText);
    ExchangeText(dx, kHeightId, matureHeightText);
    UpdateDisplay();
}

void PlantInfoWizPage::UpdateDisplay()
{
    Wnd* shown = GetDlgItem(kCommonId);
    if (shown && shown->GetWindowText() != commonName)
        shown->SetWindowText(commonName);
}

void PlantInfoWizPage::OnShow()
{
    if (wizard)
        wizard->SetWindowText(title);
}

void PlantInfoWizPage::OnKillActive()
{
    // A page that was never opened has no controls to read, and the values from its constructor
    // stand.
    if (created)
        UpdateData(true);
}

std::wstring PlantInfoWizPage::ReadControl(int id)
{
    Wnd* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::wstring();
}

void PlantInfoWizPage::PutControl(int id, const std::wstring& text)
{
    Wnd* control = GetDlgItem(id);
    // Text that is already right is not set again.
    if (control && control->GetWindowText() != text)
        control->SetWindowText(text);
}

void PlantInfoWizPage::OnAgeKillFocus()
{
    // The typed text is replaced by its limited, formatted form: an age parsed as 1 month comes
    // back as 3 months.
    matureAgeText = AgeText(ParseAge(ReadControl(kAgeId)));
    PutControl(kAgeId, matureAgeText);
    UpdateDisplay();
}

void PlantInfoWizPage::OnHeightKillFocus()
{
    matureHeightText = FormatValue(kValueLength, HeldHeight(ParseLength(ReadControl(kHeightId))), 1);
    PutControl(kHeightId, matureHeightText);
    UpdateDisplay();
}

void PlantInfoWizPage::OnBotanicalKillFocus()
{
    std::wstring text = ReadControl(kBotanicalId);
    // Quotes become apostrophes before MakeValidFileName runs, because a double quote is not
    // allowed in a Windows file name.
    std::replace(text.begin(), text.end(), L'"', L'\'');
    MakeValidFileName(text);
    TrimWhiteSpace(text);
    botanicalName = text;
    PutControl(kBotanicalId, text);
    UpdateDisplay();
}

int PlantInfoWizPage::OnNext()
{
    // Only the answers for a new item become the starting values of the next one; a page opened
    // for an existing plant leaves the profile alone.
    if (!newItem)
        return 0;
    // Reads the controls first, so that the latest ticks and texts are the ones saved.
    if (created)
        UpdateData(true);
    AppProfile::WriteString(kInfoSection, "PI_MatAge", matureAgeText);
    AppProfile::WriteString(kInfoSection, "PI_MatHeight", matureHeightText);
    AppProfile::WriteString(kInfoSection, "PI_Zones", ZonesText());
    return 0;
}

bool PlantInfoWizPage::OnCommand(int id, int code)
{
    if (id == kZonesButtonId) {
        PlantZoneDlg zones(this);
        zones.DoModal(this);
        return true;
    }
    return WizardPage::OnCommand(id, code);
}

void PlantInfoWizPage::FieldEdit::OnKillFocus(Wnd* newFocus)
{
    // The base class handles the focus change first, then the owner's handler runs. The member
    // pointer lets one class serve the three fields, each with its own tidying.
    Edit::OnKillFocus(newFocus);
    (m_owner.*m_leave)();
}

std::array<uint32_t, 4> BuildPlantInfoRow(const PlantInfoWizPage& page)
{
    // The order must stay as PlantInfo::Load reads it. Age goes out in years and is multiplied by
    // 12 on reading: 30 months is written as 2.5 and read as 30.
    return {InternString(CleanCell(page.botanicalName)), InternString(page.ZonesText()),
            InternString(FormatValue(kValuePlain, ParseAge(page.matureAgeText) / 12.0f, 2)),
            InternString(FormatValue(kValuePlain, ParseLength(page.matureHeightText), 0))};
}

bool WritePlantInfoFile(const PlantInfoWizPage& page, const std::wstring& path)
{
    const PathParts parts = SplitPath(path);
    // Only the extension differs from the item's path, so the information file lies beside the
    // item.
    const std::wstring infoPath = parts.drive + parts.folder + parts.name + L".inf";
    const std::array<uint32_t, 4> cells = BuildPlantInfoRow(page);
    ResourceInfoTable table;
    table.folder = InternString(GetFolderOfPath(infoPath));
    for (const wchar_t* column : {L"Filename", L"Category", L"Botanical Name", L"Zones", L"Mature Age", L"Mature Height"})
        table.columns.push_back(InternString(column));
    ResourceInfoRow row;
    row.values.assign(cells.begin(), cells.end());
    table.rows.push_back(row);
    SuperFileMgr& files = SuperFileMgr::Get();
    // A new file renamed into place would pass over a read-only one: the user's mark is kept.
    if (!files.IsReadOnly(infoPath) && WriteResourceInfoFile(infoPath, table))
        return true;
    // The cause is narrowed down in turn: a read-only file first, then a bad path if the file
    // could be written, otherwise a file in use.
    const int message = files.IsReadOnly(infoPath) ? kReadOnlyError : files.CanWrite(infoPath) ? kBadPathError : kInUseError;
    TheDesignHost().ErrorBoxRes(message, infoPath);
    return false;
}
