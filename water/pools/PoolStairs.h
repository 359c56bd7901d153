#pragma once

#include "objects/ControlClass.h"
#include "water/pools/PoolSeatBase.h"

// A flight of steps set into a pool: the drawn outline is the top step, each step below lies
// Rise lower and reaches Run further out, down towards the pool floor.
class PoolStairs : public PoolSeatBase
{
    SODWICK_CONTROL_CLASS(PoolStairs, PoolSeatBase)
public:
    static constexpr uint32_t kBodyKind = 8;
    static const Rows kRows;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PoolStairs(const ObjectHandle& handle);
    PoolStairs() : PoolStairs(kNoHandle) {}

    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;

    float Rise = 0.0f;
    float Run = 0.0f;
    int NumSteps = 0;

protected:
    void PrepareOutline() override;
    const PropList& ClassDefaults() const override { return DefaultProps(); }
    void AddStepRows(PropList& rows) const override;
    bool SetStepProperty(int id, const std::wstring& value) override;
    bool GetStepProperty(int id, std::wstring& value) const override;
    void ApplyStepDefaults(const PropList& table) override;
    void SaveSteps(PersistStream& stream) const override;
    void LoadSteps(PersistStream& stream) override;
    void SaveDepthTail(PersistStream& stream) const override;
    void LoadDepthTail(PersistStream& stream) override;

public:
    // Held once by the family's base; this class answers to the same names.
    using PoolSeatBase::InitFromTool;
    using PoolSeatBase::ReapplyMaterials;
};
