/*
 * Declares a boulder object whose extra material is saved, listed and edited alongside the base
 * accessory's data. The property calls without undo data forward to the ones that take it, passing
 * null, so both forms share one path.
 */
#pragma once

#include "catalog/Accessory.h"
#include "objects/ControlClass.h"
#include "objects/ObjectMaterial.h"

#include <memory>
#include <string>
#include <vector>

// A single boulder: a placed model from the rock folder whose surfaces all take one picture of
// the rock's own material.
class Rock : public Accessory
{
    SODWICK_CONTROL_CLASS(Rock, Accessory)
public:
    static constexpr int kFileVersion = 100;
    // Material rows start here, straight after title row 26 and group row 27, so these ids must
    // not collide with the rows copied from the base class.
    static constexpr int kMaterialBase = 28;
    static constexpr int kTypeNameId = 6474;  // "Rock"
    static constexpr const wchar_t* kDefaultBoulder = L"data\\rock\\model\\Boulder1.bfm";
    static constexpr const wchar_t* kBoulderFolder = L"data\\rock\\model\\";
    static constexpr const wchar_t* kDefaultTexture = L"data\\rock\\rock48.jpg";
    static constexpr const wchar_t* kMaterialFolders = L"#material,data\\rock\\";

    explicit Rock(const ObjectHandle& handle);
    // Goes through the handle constructor, so a rock made without a handle gets the same material
    // setup.
    Rock() : Rock(kNoHandle) {}
    ~Rock() override = default;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ListProperties(PropList& list) const override;
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    void SetProperty(int id, const std::wstring& text, const PropUndoData* values) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* values) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;

    // Rebuild copies this onto the model's meshes, so a change made here directly shows only after
    // a rebuild.
    ObjectMaterial RockMaterial;
};
