#pragma once

#include "objects/ControlClass.h"
#include "water/pools/PoolSeatBase.h"

// A bench or ledge set into a pool: a block whose top lies Depth below the host pool's top,
// reaching down to the pool floor, cut to the inside of the pool.
class PoolSeat : public PoolSeatBase
{
    SODWICK_CONTROL_CLASS(PoolSeat, PoolSeatBase)
public:
    static constexpr uint32_t kBodyKind = 7;
    static const Rows kRows;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PoolSeat(const ObjectHandle& handle);
    PoolSeat() : PoolSeat(kNoHandle) {}

    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;

protected:
    void PrepareOutline() override;
    const PropList& ClassDefaults() const override { return DefaultProps(); }

public:
    // Held once by the family's base; this class answers to the same names.
    using PoolSeatBase::DrawPlanFills;
    using PoolSeatBase::DrawPlanOutlines;
    using PoolSeatBase::InitFromTool;
    using PoolSeatBase::ReapplyMaterials;
};
