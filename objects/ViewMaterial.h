#pragma once

#include "core/LineStyle.h"
#include "objects/ObjectMaterial.h"

#include <string>

class PersistStream;
class PropList;

// An object's look in the perspective views and, when it has one of its own, in the plan view:
// two materials, whether the plan look is separate, the plan transparency and the plan outline's
// line style. It shows itself as 22 rows from a base id B: the custom-view box (B), the tab bar
// (B+1), the perspective material (B+2..B+10), the plan material (B+11..B+19), the transparency
// (B+20) and the line style (B+21).
class ViewMaterial
{
public:
    static constexpr int kRowCount = 22;

    ViewMaterial();
    virtual ~ViewMaterial();

    virtual void GetProps(PropList& list) const;
    virtual void Load(PersistStream& stream);
    virtual void Save(PersistStream& stream) const;
    virtual bool SetProp(int id, const std::wstring& text, const PropUndoData* undo);
    virtual bool GetProp(int id, std::wstring& text, PropUndoData* undo) const;

    // Sets the base id of the block and of both materials.
    void SetBaseId(int base);
    int BaseId() const { return m_baseId; }

    // The class default rows of a view material. flags: bit 1 custom view, 0x10 the transparency
    // row, 0x20 the line-style row; a null plan texture takes the texture, a null line style
    // the default one.
    static void AddDefaultProps(int base, const std::wstring& texturePath, const std::wstring& folders,
                                const std::wstring& label, const std::wstring& title, PropList& list, int classId,
                                const std::wstring* planTexturePath, const std::wstring* lineStyleText, int flags);
    void ApplyProps(const PropList& list);
    // The plan picture the catalogue names beside the perspective picture (its "_Plan" column).
    void UpdatePlanTexture();
    // The same plan picture as the surface objects take it after their textures are set.
    void GetPlanTexture() { UpdatePlanTexture(); }

    ObjectMaterial material3D;
    ObjectMaterial planMaterial;
    bool CustomView = false;
    float PlanTransp = 0;
    LineStyle PlanLineStyle;
    bool HasTransparency = true;
    bool HasLineStyle = true;

private:
    int m_baseId = 0;
};
