#pragma once

// The plant property panel over the generic panel: the "Plant" and "Symbol" pages of the tab
// bar, rows shown or enabled by the kinds of the selected plants, and, in the defaults form,
// the key, size and symbol remembered per plant file for new plants.
#include "ui/PropDlg.h"

#include <string>

class PlantPropDlg : public PropDlg
{
public:
    static constexpr int kEditMaterialsCommand = 22;
    static constexpr int kEditMaterialsDialog = 4084;
    static constexpr int kCreateCustomPlantCommand = 1066;
    static constexpr int kSizeRow = 36;

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 689 : 692; }
    void Refresh() override;
    // Shows the rows of the current tab page; true when the layout is due.
    bool UpdateTabRows(bool allPictures);
    void LoadPlantDefaults(const std::wstring& path);
    void OnControlChanged(int id) override;
    void OnControl(int id, const std::wstring& text, bool isFinal) override;

    bool EditMaterialsOffered() const { return m_editMaterials; }

private:
    std::wstring DefaultPlantPath() const;
    bool SetVisible(int id, bool visible);
    void SetEnabled(int id, bool enabled);
    bool RowExists(int id) const;
    bool IsUnticked(int id) const;
    // The free size of the custom entry through the size dialog; false when cancelled.
    bool AskCustomSize(std::wstring& text);

    bool m_editMaterials = false;
};
