#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"
#include "water/features/WaterList.h"

// A placed pool model (a spa basin, a ladder, steps) whose "fx_pool" parts hold animated pool
// water with the accessory's own effect and optional steam.
class PoolAccessory : public Accessory
{
    SODWICK_CONTROL_CLASS(PoolAccessory, Accessory)
public:
    static constexpr int kFileVersion = 101;
    static constexpr int kNameId = 6529;
    static constexpr int kMaxWaterEffect = 5;
    static constexpr const wchar_t* kDefaultModel = L"data\\pool\\accessory\\Stairs1.bfm";
    static constexpr const wchar_t* kModelFolder = L"data\\pool\\accessory\\";

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PoolAccessory(const ObjectHandle& handle);
    PoolAccessory() : PoolAccessory(kNoHandle) {}
    ~PoolAccessory() override;

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& list) const override;
    using Accessory::GetProperty;
    using Accessory::SetProperty;
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    // The basin's water is the accessory's own list: the accessory updates, draws, masks,
    // picks and bounds it.
    void DrawWaterMask() override { water.DrawMasks(); }
    bool HasWaterMask() const override { return water.HasMask(); }
    WaterList* GetWaterElements() const override { return const_cast<WaterList*>(&water); }
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
    bool AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& matrix) override
    {
        return HandleEffectPart(name, position, matrix);
    }
    // The pool parts make the accessory's water; the others are every accessory's.
    bool HandleEffectPart(const std::wstring& name, const Vec3& position, const Mat4& matrix);
    // The effect a build uses: a stored value out of the list's range builds no water rather
    // than indexing past the effect tables.
    int WaterEffectInUse() const;

    int waterEffect = 3;
    bool hasPoolPart = false;
    bool addSteam = false;
};
