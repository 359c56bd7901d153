#pragma once

// The "Render Options" page of the graphics settings: which render features each of the four
// kinds of rendering uses, a grid of check boxes (id 10315 + 4 * row + column).
#include "settings/GrSettingsPage.h"
#include "ui/Checkbox.h"

#include <array>
#include <cstdint>

class GrSettings2 : public GrSettingsPage
{
public:
    static constexpr int kRows = 13, kColumns = 4, kFirstBox = 10315, kNote = 10586;
    // Rows 0 and 7 ("3D grass:" and "Global illumination:") need a full hardware device.
    static const wchar_t* const kFeatureNames[kRows];
    static const wchar_t* const kColumnNames[kColumns];
    using Grid = std::array<std::array<bool, kColumns>, kRows>;

    GrSettings2();
    ~GrSettings2() override;

    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1541; }
    void ResetToDefaults() override;
    void WriteToFile(KeyValueFile& file) override;
    void ReadFromFile(const KeyValueFile& file) override;
    const wchar_t* GetFileExtension() const override { return L".rdat"; }
    int GetFilterTextId() const override { return 10460; }

    void Apply(const Grid& grid);
    // A click on a box; with Shift held the first row that changed takes the new state in all
    // four columns.
    void OnBoxClick(int id, bool shift);
    static Grid FromMasks(const uint32_t masks[kColumns]);
    static void ToMasks(const Grid& grid, uint32_t masks[kColumns]);
    // Whether the renderer's device is a full hardware device (rows 0 and 7 can be changed).
    static bool FullDevice();

    Grid current{}, initial{};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnControlCommand(int id, int code) override;

private:
    Checkbox m_boxes[kRows][kColumns];
};
