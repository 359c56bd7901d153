#pragma once

// A plant picture pasted into the photograph like a photo picture, with the plant's names,
// mature age and zones from the plant database, and its growth: the design's "PlantGrowth"
// scales the drawn picture about its foot by the ratio of the plant's age to its age when
// planted.
#include "objects/ControlClass.h"
#include "zezav/ZezavPicture.h"

class ZezavPlant : public ZezavPicture
{
    SODWICK_CONTROL_CLASS(ZezavPlant, ZezavPicture)
public:
    static constexpr const wchar_t* kDefaultPicture =
        L"data\\plant_picture\\Orange Profusion Zinnia.tga";
    static constexpr const wchar_t* kPlantFolders =
        L"data\\plant_picture\\,data\\plant_picture2\\,data\\plant_picture3\\";
    static constexpr int kVersion = 101;
    static constexpr int kStartingAgeRow = 22, kNamesRow = 24;

    explicit ZezavPlant(const ObjectHandle& handle) : ZezavPicture(handle) {}

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override
    {
        SetProperty(id, value, nullptr);
    }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override
    {
        GetProperty(id, value, nullptr);
    }
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
    void Setup(const std::vector<Vec3>& points, const std::vector<int>& types,
               const std::wstring& picture, bool flipHoriz, bool flipVert, bool shadow,
               float transp) override;
    void SetPicture(const std::wstring& text) override;
    void UpdatePanelAges();

    // The names in use and the database's: four lines.
    std::wstring NamesText() const;
    // The growth factor of the ages (months) and the design's growth.
    static float GrowthFactor(float startingAge, float plantGrowth, float matureAge);
    // The mature age of a picture's information record (360 without one).
    static float LookUpMatureAge(const std::wstring& path);
    // The material-list text of the names in use under "ML_Options".
    std::wstring MaterialListText(uint32_t options) const;

    float SizeX = -1.0f;
    float SizeY = -1.0f;
    float StartingAge = 12.0f;
    float MatureAge = 0.0f;
    std::wstring CustCommon;
    std::wstring CustBot;

private:
    // The outline of a design saved before version 101, from its foot, sizes and angle.
    void BuildLegacyOutline(const Vec3& pos, float angle);
};
