#pragma once

#include "document/Cmd.h"
#include "objects/ObjectHandle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Object;

// The advanced options and plan shadow offsets of the selected objects changed at once, as one
// undoable step; objects the options do not change are left out.
class AdvObjectPropsCmd : public Cmd
{
public:
    struct Entry
    {
        ObjectHandle object;
        uint32_t oldFlags = 0;
        float oldOffset = 0;
        uint32_t newFlags = 0;
        float newOffset = 0;
    };
    // The dialog's check boxes in this order, each 0 checked, 1 unchecked, 2 mixed (left alone).
    enum Box {
        RenderInPlan,         // 4403
        AbsoluteElevation,    // 10503
        Animate,              // 4407
        BlockSnow,            // 4408
        ReceiveSnow,          // 4409
        BlockGrass,           // 10584
        MaterialList,         // 4402
        RenderInPerspective,  // 4404
        CastShadows,          // 3069
        ReceiveShadows,       // 3070
        PlanShadow,           // 4405
        CustomShadowOffset,   // 3120
        kBoxCount
    };
    using Values = std::array<int, kBoxCount>;
    // The offset text is a typed length, kept to 1..24 inches; empty leaves each offset.
    static constexpr float kMinOffset = 1.0f, kMaxOffset = 24.0f;

    AdvObjectPropsCmd(Scene* scene, const std::vector<Object*>& objects, const Values& values,
                      const std::wstring& offsetText);

    void Do() override;
    void Undo() override;
    bool HasEntries() const { return !m_entries.empty(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::vector<ObjectHandle> m_selection;
};
