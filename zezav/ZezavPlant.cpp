/*
 * Shows a plant as a picture that grows with the design, and keeps its ages, names and sizes. Ages
 * are held in months, while the StartingAge property is given in years. Rebuild ties the parts
 * together: it looks up the mature age, picks a size when none is set, and scales the model about
 * its foot by GrowthFactor. Setup and SetPicture prepare for this by leaving marker values (sizes
 * of -1, a MatureAge of 0) that the next Rebuild replaces. An empty custom name means that the
 * database's name is in use.
 */
#include "zezav/ZezavPlant.h"

#include "catalog/ResourceInfoDb.h"
#include "core/Measure.h"
#include "core/StringPool.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/DocumentHost.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plants/PlantInfo.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "zezav/ZezavPlantPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr uint32_t kPlantNameId = 6537;
// Passed to FormatAge where no mature age limits the age shown.
constexpr float kNoCap = 9999999.0f;
// In months, so 30 years.
constexpr float kUnlookedAge = 360.0f;
// Compared as exact text, so the order and the lack of spaces matter.
constexpr wchar_t kAllZones[] = L"1,2,3,4,5,6,7,8,9,10,11";

float Finite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

// Ages (months) are kept within what a panel and a growth factor can use.
float AgeOf(float v)
{
    // 12000 months are 1000 years. An age that isn't finite becomes 12 months, while -5 becomes 0.
    return std::clamp(Finite(v, 12.0f), 0.0f, 12000.0f);
}

// A size that isn't finite becomes -1, which Rebuild takes as a size not yet chosen.
float SizeOf(float v)
{
    return std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : -1.0f;
}

// Empty lines are kept, also one after a final break, and an empty text gives one empty line. The
// names row needs this, as its four fields are told apart by position alone.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(L'\n', start);
        lines.push_back(
            text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos)
            return lines;
        start = at + 1;
    }
}

// The tolerance of 1e-5 per element keeps Rebuild from marking the model changed over rounding
// noise.
bool Differs(const Mat4& a, const Mat4& b)
{
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) >= 1e-5f)
            return true;
    return false;
}

// Months, as it is added to StartingAge; one value for the whole design.
float PlantGrowth()
{
    return float(DesignSettings().PlantGrowth);
}
} // namespace

PropList& ZezavPlant::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavPlant::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // The table is filled once; later calls leave it alone.
    if (!table.empty())
        return;
    table.Set(Prop(21, LoadStringWithArg(6438, kPlantNameId), kTitleType, {}, {}, {}, 0, 0));
    // The picture's table has to be filled before its rows are copied. Its title is skipped in
    // favour of the plant's, and its picture row gives way to one with the plant folders.
    ZezavPicture::InitDefaultProps();
    for (const Prop& row : ZezavPicture::DefaultProps()) {
        if (row.type == kTitleType)
            continue;
        if (row.id == kPictureRow)
            table.Set(Prop(kPictureRow, kDefaultPicture, kTextureType, StringTable::Text(6557),
                           kPlantFolders, StringTable::Text(5328), kClassId, 4));
        else
            table.Set(row);
    }
    RegisterDefaultProps(kClassId, table);
}

// ---- Set-up ----

void ZezavPlant::Setup(const std::vector<Vec3>& points, const std::vector<int>& types,
                       const std::wstring& picture, bool flipHoriz, bool flipVert, bool shadow,
                       float transp)
{
    // Makes the next Rebuild choose both sizes from the mature age.
    SizeX = SizeY = -1.0f;
    ZezavPicture::Setup(points, types, picture, flipHoriz, flipVert, shadow, transp);
}

void ZezavPlant::SetPicture(const std::wstring& text)
{
    // Marks the mature age as unknown, so the next Rebuild looks it up for the new picture.
    MatureAge = 0.0f;
    ZezavPicture::SetPicture(text);
}

// ---- Document ----

void ZezavPlant::Save(PersistStream& stream)
{
    stream.WriteInt(L"Version", kVersion);
    stream.WriteFloat(L"SizeX", SizeX);
    stream.WriteFloat(L"SizeY", SizeY);
    stream.WriteFloat(L"StartingAge", StartingAge);
    stream.WriteValue(L"CustCommon", CustCommon);
    stream.WriteValue(L"CustBot", CustBot);
    // Written here because the call below goes straight to ZezavShape, past ZezavPicture::Save.
    stream.WriteInt(L"Simple", Simple ? 1 : 0);
    ZezavShape::Save(stream);
}

void ZezavPlant::Load(PersistStream& stream)
{
    int32_t version = 0;
    stream.ReadInt(L"Version", version, 100);
    Vec3 pos{0, 0, 0};
    std::wstring text;
    // Pos, Size and Angle are read for older documents; Save doesn't write them. A Pos counts only
    // when all three numbers parse and are finite, otherwise the foot is at the origin.
    if (stream.ReadValue(L"Pos", text)) {
        float x = 0, y = 0, z = 0;
        if (std::swscanf(text.c_str(), L"%f,%f,%f", &x, &y, &z) == 3 && std::isfinite(x) &&
            std::isfinite(y) && std::isfinite(z))
            pos = {x, y, z};
    }
    float size = -1.0f;
    stream.ReadFloat(L"Size", size);
    float value = 0.0f;
    if (stream.ReadFloat(L"SizeX", value))
        SizeX = SizeOf(value);
    if (stream.ReadFloat(L"SizeY", value))
        SizeY = SizeOf(value);
    float angle = 0.0f;
    stream.ReadFloat(L"Angle", angle);
    angle = Finite(angle, 0.0f);
    float starting = 0.0f;
    stream.ReadFloat(L"StartingAge", starting);
    StartingAge = AgeOf(starting);
    CustCommon.clear();
    CustBot.clear();
    stream.ReadValue(L"CustCommon", CustCommon, 100);
    stream.ReadValue(L"CustBot", CustBot, 100);
    // A single Size overrides SizeX and SizeY, whichever of them were read.
    if (size != -1.0f)
        SizeX = SizeY = SizeOf(size);
    if (version >= kVersion) {
        int32_t simple = 0;
        Simple = stream.ReadInt(L"Simple", simple) && simple > 0;
        ZezavShape::Load(stream);
    } else {
        // Older documents have their outline built from foot, sizes and angle. That comes after
        // the base load, so that it replaces any outline the load left.
        Simple = false;
        ZezavShape::Load(stream);
        BuildLegacyOutline(pos, angle);
    }
    MarkChanged(1);
}

// Starts from corners 2 high and twice the aspect wide, moves their foot to z 0, scales, turns
// them about their middle and moves them to pos. With an aspect of 0.5 and both sizes 20, the
// outline spans x -10 to 10 and z 0 to 40 before the turn.
void ZezavPlant::BuildLegacyOutline(const Vec3& pos, float angle)
{
    const float a = PictureAspect();
    const std::vector<Vec3> corners = {{-a, 0, 1}, {a, 0, 1}, {a, 0, -1}, {-a, 0, -1}};
    const float sx = SizeX, sy = SizeY;
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, 0.0f, 0.0f, 1.0f);
    if (!(sx == 1.0f && sy == 1.0f))
        Mat4Scale(m, sx, 1.0f, sy);
    // The middle lies at z = sy after scaling, so it is brought to the origin for the turn and put
    // back afterwards.
    if (sy != 0.0f)
        Mat4Translate(m, 0.0f, 0.0f, -sy);
    Mat4RotateY(m, angle);
    if (sy != 0.0f)
        Mat4Translate(m, 0.0f, 0.0f, sy);
    if (!(pos.x == 0.0f && pos.y == 0.0f && pos.z == 0.0f))
        Mat4Translate(m, pos.x, pos.y, pos.z);
    SetOutline(m, corners, std::vector<int>(4, 0));
}

// ---- Names and ages ----

std::wstring ZezavPlant::NamesText() const
{
    // The names in use come first and the database's last. SetProperty compares the two pairs by
    // position, so the order must stay the same in both.
    const PlantInfo info(m_picturePath);
    return (CustCommon.empty() ? info.CommonName : CustCommon) + L"\n" +
           (CustBot.empty() ? info.BotanicalName : CustBot) + L"\n" + info.CommonName + L"\n" +
           info.BotanicalName;
}

// Both ages are capped at the mature age and raised to at least 3 months. Planted at 12 with a
// growth of 24, a plant maturing at 120 gets 36 / 12 = 3; one maturing at 24 stops at 24 / 12 = 2.
float ZezavPlant::GrowthFactor(float startingAge, float plantGrowth, float matureAge)
{
    float start = std::min(startingAge, matureAge);
    // The negated test also turns a NaN into 3, and the floor keeps the division below away from
    // zero.
    if (!(start > 3.0f))
        start = 3.0f;
    float current = std::min(plantGrowth + start, matureAge);
    if (!(current > 3.0f))
        current = 3.0f;
    return current / start;
}

float ZezavPlant::LookUpMatureAge(const std::wstring& path)
{
    float age = kUnlookedAge;
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    if (!db || path.empty())
        return age;
    const ResourceInfoRow* row = db->Lookup(path, GetFileKind(StripPathOptions(path)));
    if (row && row->values.size() >= 4) {
        // The third value is the mature age in years: "10" gives 120 months. Text that isn't a
        // number counts as 0 and ends at the minimum of 12.
        const double years = std::wcstod(GetInternedString(row->values[2]).c_str(), nullptr);
        age = std::max(std::isfinite(years) ? float(years) * 12.0f : 0.0f, 12.0f);
    }
    return age;
}

std::wstring ZezavPlant::MaterialListText(uint32_t options) const
{
    const PlantInfo info(m_picturePath);
    const std::wstring common = CustCommon.empty() ? info.CommonName : CustCommon;
    const std::wstring botanical = CustBot.empty() ? info.BotanicalName : CustBot;
    std::wstring text;
    // Bit 4 asks for the common name and bit 8 for the botanical one; with both, they are joined
    // by a dash. A missing name leaves no stray dash.
    if ((options & 4u) && !common.empty())
        text = common;
    if ((options & 8u) && !botanical.empty()) {
        if (!text.empty())
            text += L" - ";
        text += botanical;
    }
    return text;
}

void ZezavPlant::AddToMaterialList()
{
    // Without settings the options are 39 (32 + 4 + 2 + 1), which has bit 4 but not bit 8: the
    // common name alone.
    const Settings* settings = Settings::Current();
    TheDesignHost().AddMaterialListRow(
        6044, 6095, MaterialListText(settings ? uint32_t(settings->ML_Options) : 39u), 1.0f, 0, 0);
}

// ---- Properties ----

void ZezavPlant::ListProperties(PropList& rows) const
{
    // A caller that has already put rows in the list keeps its own title.
    if (rows.empty())
        rows.Set(Prop(21, LoadStringWithArg(6445, kPlantNameId), kTitleType, {}, {}, {}, 0, 0));
    ZezavPicture::ListProperties(rows);
    rows.Set(Prop(kPictureRow, m_picturePath, kTextureType, StringTable::Text(6557), kPlantFolders,
                  StringTable::Text(5328), ClassId(), 4));
    rows.Set(Prop(23, StringTable::Text(6231), kGroupType, L"1", kClassName, {}, 0, 0));
    rows.Set(Prop(kNamesRow, NamesText(), kPlantNamesType, {}, {}, {}, 0, 0));
    rows.Set(Prop::MakeFloat(kStartingAgeRow, 0, StartingAge / 12.0f, 1, 0.0f, 30.0f,
                             StringTable::Text(6392), 0.0f, 30.0f));
    const float growth = PlantGrowth();
    const float mature = MatureAge;
    rows.Set(Prop(27, FormatAge(growth, kNoCap, false), kStaticType, StringTable::Text(6302), {},
                  {}, 0, 0));
    // The plant's present age: a growth of 24 and a start of 12 give 36 months, with the mature
    // age as the cap.
    rows.Set(Prop(28, FormatAge(std::max(growth + StartingAge, 3.0f), mature, true), kStaticType,
                  StringTable::Text(6268), {}, {}, 0, 0));
    // MatureAge is 0 until a Rebuild has looked it up; until then this row shows 12 months.
    rows.Set(Prop(26, FormatAge(std::max(mature, 12.0f), kNoCap, true), kStaticType,
                  StringTable::Text(6324), {}, {}, 0, 0));
    const PlantInfo info(m_picturePath);
    rows.Set(Prop(25, info.Zones == kAllZones ? StringTable::Text(9522) : info.Zones, kStaticType,
                  StringTable::Text(6427), {}, {}, 0, 0));
    rows.Set(Prop(29, StringTable::Text(6698), kButtonType, L"-60,0", {}, {}, 0, 0));
}

void ZezavPlant::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case kStartingAgeRow: {
        wchar_t* end = nullptr;
        const double years = std::wcstod(value.c_str(), &end);
        // Text that doesn't start with a number changes nothing. "2.5" years become 30 months.
        if (end == value.c_str() || !std::isfinite(years))
            return;
        StartingAge = AgeOf(float(years) * 12.0f);
        MarkChanged(1);
        return;
    }
    case kNamesRow: {
        const std::vector<std::wstring> lines = Lines(value);
        // Takes the four lines of NamesText. A name that matches the database's, ignoring case,
        // clears the custom one, so the plant follows the database again; an empty line leaves
        // that name as it was.
        if (lines.size() != 4)
            return;
        if (!lines[0].empty())
            CustCommon = EqualNoCase(lines[0], lines[2]) ? std::wstring() : lines[0];
        if (!lines[1].empty())
            CustBot = EqualNoCase(lines[1], lines[3]) ? std::wstring() : lines[1];
        if (!lines[0].empty() || !lines[1].empty())
            MarkChanged(1);
        return;
    }
    default:
        ZezavPicture::SetProperty(id, value, undo);
        return;
    }
}

void ZezavPlant::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case kStartingAgeRow:
        // The exact years: an undo puts back what was there, not a rounded age.
        value = FloatToText(StartingAge / 12.0f, 0);
        return;
    case kNamesRow:
        value = NamesText();
        return;
    default:
        ZezavPicture::GetProperty(id, value, undo);
        return;
    }
}

std::unique_ptr<PropDlg> ZezavPlant::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavPlantPropDlg>();
    panel->InitForSelection(selection, -1, -1, kEditPointsRow, kCurveTypeRow, -1);
    return panel;
}

std::wstring ZezavPlant::GetDescription(int& nameId) const
{
    nameId = int(kPlantNameId);
    return m_picturePath;
}

Rect2 ZezavPlant::GetViewRect() const
{
    Model* model = GetModel();
    // The render being drawn or, between frames (a rubber band), the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    // Without a model or a view to project it into, the picture's own rectangle has to do.
    if (!model || !context)
        return ZezavPicture::GetViewRect();
    return model->GetViewRect(*context, 0, int(context->purpose));
}

// ---- Rebuild ----

void ZezavPlant::Rebuild()
{
    Model* model = GetModel();
    // The growth of the previous rebuild is taken off first, so that the new one is worked out
    // from the ungrown picture and doesn't pile up.
    if (model && model->Root() && Differs(model->Root()->local, kIdentityMatrix)) {
        model->Root()->local = kIdentityMatrix;
        model->MarkChanged();
    }
    ZezavPicture::Rebuild();
    if (std::fabs(MatureAge) < 1e-5f)
        MatureAge = LookUpMatureAge(m_picturePath);
    // Still unset, so both sizes follow the mature age: 121 months give 60, 60 to 120 give 40, and
    // 59 gives 20. This needs the lookup above.
    if (std::fabs(SizeX + 1.0f) < 1e-5f)
        SizeX = SizeY = MatureAge > 120.0f ? 60.0f : MatureAge >= 60.0f ? 40.0f : 20.0f;
    const float g = GrowthFactor(StartingAge, PlantGrowth(), MatureAge);
    if (model && model->Root() && !Box3IsEmpty(m_bounds)) {
        // The foot is the middle of the x range at the lowest z. It is moved to the origin, the
        // picture scaled in x and z, and the foot moved back, so the plant grows upward and
        // sideways from where it stands.
        const float cx = (m_bounds.minX + m_bounds.maxX) / 2.0f;
        const float zb = m_bounds.minZ;
        Mat4 growth = kIdentityMatrix;
        if (!(cx == 0.0f && zb == 0.0f))
            Mat4Translate(growth, -cx, 0.0f, -zb);
        if (g != 1.0f)
            Mat4Scale(growth, g, 1.0f, g);
        if (!(cx == 0.0f && zb == 0.0f))
            Mat4Translate(growth, cx, 0.0f, zb);
        if (Differs(model->Root()->local, growth)) {
            model->Root()->local = growth;
            model->MarkChanged();
        }
        // Read again after the transform, so that the bounds include the growth.
        m_bounds = model->GetBounds();
    }
    if (IsEditing())
        UpdatePanelAges();
}

void ZezavPlant::UpdatePanelAges()
{
    // The panel's rows are read again from the plant: the age rows follow the growth.
    if (IsSelected())
        TheDocumentHost().RefreshPropertyPanel();
}
