/*
 * Keeps an object's perspective and plan looks in step and presents them as one block of property
 * rows. SetBaseId gives the block and both materials their row ids, and the other methods find
 * rows by those ids. SetProp and GetProp offer an id to the perspective material, then to the plan
 * material, and handle the block's own rows last. While CustomView is off, an edit of one material
 * is repeated in the other. UpdatePlanTexture runs after the perspective material is edited or a
 * list is applied, and may then replace the plan picture.
 */
#include "objects/ViewMaterial.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "render/TextureInfo.h"

#include <cstdio>
#include <cwchar>

namespace {
constexpr int kViewTabBarRow = 21;
constexpr int kViewLineStyleRow = 28;
// The two material blocks of a view material are this many row ids apart.
constexpr int kViewPlanShift = 9;

Prop ViewTabBarRow(int id)
{
    wchar_t params[32];
    std::swprintf(params, 32, L"%d,%d", 5104, 5105);
    return Prop(id, L"0", kViewTabBarRow, params, {}, L"0", 0, 0);
}

Prop TransparencyRow(int id, float value)
{
    return Prop::MakeFloat(id, 0, value, 0, 0, 100, StringTable::Text(6409), 0, 100);
}

} // namespace

ViewMaterial::ViewMaterial()
{
    // Matches the 3 that AddDefaultProps passes to AddMaterialRow for the plan block; the
    // perspective block passes 2.
    planMaterial.materialKind = 3;
    SetBaseId(0);
}

ViewMaterial::~ViewMaterial() = default;

void ViewMaterial::SetBaseId(int base)
{
    // With base 100 the perspective material starts at 102 and the plan material at 111.
    m_baseId = base;
    material3D.baseId = base + 2;
    planMaterial.baseId = base + 2 + kViewPlanShift;
}

void ViewMaterial::GetProps(PropList& list) const
{
    const int b = m_baseId;
    list.Set(Prop::MakeChoice(b, CustomView ? 1 : 0, StringTable::Text(6488)));
    list.Set(ViewTabBarRow(b + 1));
    material3D.GetProps(list);
    planMaterial.GetProps(list);
    // The two optional rows have fixed ids, so the line style stays at b + 21 even when the
    // transparency row is left out.
    if (HasTransparency)
        list.Set(TransparencyRow(b + 20, PlanTransp));
    if (HasLineStyle)
        list.Set(Prop(b + 21, PlanLineStyle.Format(), kViewLineStyleRow, L"1", {}, {}, 0, 0));
}

void ViewMaterial::AddDefaultProps(int base, const std::wstring& texturePath, const std::wstring& folders,
                                   const std::wstring& label, const std::wstring& title, PropList& list, int classId,
                                   const std::wstring* planTexturePath, const std::wstring* lineStyleText, int flags)
{
    // These ids must agree with SetBaseId and GetProps, because ApplyProps looks rows up by id.
    // For example, flags 0x12 turns the custom view on and adds the transparency row, but no
    // line-style row.
    list.Set(Prop::MakeChoice(base, (flags & 2) ? 1 : 0, StringTable::Text(6488)));
    list.Set(ViewTabBarRow(base + 1));
    ObjectMaterial::AddMaterialRow(base + 2, texturePath, folders, label, title, list, classId, 2);
    ObjectMaterial::AddMaterialRow(base + 2 + kViewPlanShift, planTexturePath ? *planTexturePath : texturePath, folders,
                                   label, title, list, classId, 3);
    if (flags & 0x10)
        list.Set(TransparencyRow(base + 20, 0));
    if (flags & 0x20)
        list.Set(Prop(base + 21, lineStyleText ? *lineStyleText : LineStyle().Format(), kViewLineStyleRow, L"1", {}, {},
                      0, 0));
}

void ViewMaterial::ApplyProps(const PropList& list)
{
    material3D.ApplyProps(list);
    planMaterial.ApplyProps(list);
    // A missing row, empty text or text that does not start with a number counts as off; a number
    // above zero turns the custom view on.
    const Prop* custom = list.Find(m_baseId);
    CustomView = custom && std::wcstol(custom->value.c_str(), nullptr, 10) > 0;
    if (!CustomView) {
        // The plan look takes the perspective picture.
        PropList picture;
        // The plan material only knows rows by its own ids, so the row is copied under the plan
        // id: with base 100, row 102 is applied as row 111.
        if (const Prop* row = list.Find(material3D.baseId)) {
            Prop copy = *row;
            copy.id = planMaterial.baseId;
            picture.Set(copy);
        }
        planMaterial.ApplyProps(picture);
    }
    if (HasTransparency) {
        // Cleared first, so a list without the row gives 0 and not the value from before.
        PlanTransp = 0;
        if (const Prop* row = list.Find(m_baseId + 20))
            ObjectMaterial::ReadNumber(row->value, PlanTransp);
    }
    if (HasLineStyle) {
        const Prop* row = list.Find(m_baseId + 21);
        PlanLineStyle.Parse(row ? row->value : std::wstring());
    }
    // Comes last so that a plan picture found for the perspective texture wins over the applied or
    // copied one, whether CustomView is on or off.
    UpdatePlanTexture();
}

bool ViewMaterial::SetProp(int id, const std::wstring& text, const PropUndoData* undo)
{
    if (material3D.SetProp(id, text, undo)) {
        // The edit of row 102 is repeated on row 111 when the base is 100. The plan picture is
        // looked up after that, or the repeated edit would overwrite it.
        if (!CustomView)
            planMaterial.SetProp(id + kViewPlanShift, text, undo);
        UpdatePlanTexture();
        return true;
    }
    if (planMaterial.SetProp(id, text, undo)) {
        // The same mirroring backwards, 111 to 102. No look-up follows, so a plan picture chosen
        // here is not replaced at once.
        if (!CustomView)
            material3D.SetProp(id - kViewPlanShift, text, undo);
        return true;
    }
    if (id == m_baseId) {
        // Switching the box copies nothing between the materials; it decides whether later edits
        // are mirrored.
        CustomView = std::wcstol(text.c_str(), nullptr, 10) > 0;
        return true;
    }
    if (id == m_baseId + 20) {
        // The id belongs to this block even when the feature is off, so the result is true
        // although nothing changes.
        if (HasTransparency)
            ObjectMaterial::ReadNumber(text, PlanTransp);
        return true;
    }
    if (id == m_baseId + 21) {
        if (HasLineStyle)
            PlanLineStyle.Parse(text);
        return true;
    }
    return false;
}

bool ViewMaterial::GetProp(int id, std::wstring& text, PropUndoData* undo) const
{
    if (material3D.GetProp(id, text, undo) || planMaterial.GetProp(id, text, undo))
        return true;
    if (id == m_baseId) {
        text = CustomView ? L"1" : L"0";
        return true;
    }
    if (id == m_baseId + 20) {
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"%f", double(PlanTransp));
        text = buffer;
        return true;
    }
    if (id == m_baseId + 21) {
        text = PlanLineStyle.Format();
        return true;
    }
    return false;
}

void ViewMaterial::UpdatePlanTexture()
{
    // The photo program's plan views show the 3D texture itself.
    if (!TheEdition().planTextures)
        return;
    const std::wstring plan = GetPlanTexturePath(material3D.texture);
    // Goes straight to the plan material, so the picture is not mirrored back to the perspective
    // one. An empty path leaves the plan picture as it is.
    if (!plan.empty())
        planMaterial.SetProp(planMaterial.baseId, plan, nullptr);
}

void ViewMaterial::Save(PersistStream& stream) const
{
    // Load reads the values in this same order, so a change here needs the same change there.
    material3D.Save(stream);
    stream.WriteInt(L"Version", 100);
    stream.WriteInt(L"PlanView", 1);
    planMaterial.Save(stream);
    stream.WriteInt(L"CustomView", CustomView ? 1 : 0);
    stream.WriteFloat(L"PlanTransp", PlanTransp);
    stream.WriteString(L"PlanLineStyle", PlanLineStyle.Format());
}

void ViewMaterial::Load(PersistStream& stream)
{
    material3D.Load(stream);
    stream.ReadValue(L"Version");
    int32_t planView = 0;
    // Without stored plan data the plan material takes over the perspective texture.
    if (stream.ReadInt(L"PlanView", planView) && planView > 0) {
        planMaterial.Load(stream);
        int32_t custom = 0;
        CustomView = stream.ReadInt(L"CustomView", custom) && custom > 0;
        std::wstring value;
        if (stream.ReadValue(L"PlanTransp", value))
            ObjectMaterial::ReadNumber(value, PlanTransp);
        std::wstring style;
        stream.ReadString(L"PlanLineStyle", style);
        PlanLineStyle.Parse(style);
    } else {
        planMaterial.texture = material3D.texture;
        planMaterial.SetTexture(material3D.GetTexture());
    }
    // Runs after both branches, so a stored value does not survive in an object that lacks the
    // feature.
    if (!HasLineStyle)
        PlanLineStyle.type = 0;
    if (!HasTransparency)
        PlanTransp = 0;
}
