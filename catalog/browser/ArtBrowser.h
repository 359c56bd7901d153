#pragma once

// "Choose artwork": the modal library browser through which the user picks one library file
// (a model, a style, a picture, a sky style...). The caller hands it the library folders, the
// file kinds to list, the file chosen so far, a title and the class id of the object the choice
// is for; after OK the selection holds the chosen file in relative form, never empty.
#include "platform/window/Dialog.h"
#include "ui/Button.h"
#include "ui/Static.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the browser remembers per object class for the program run.
struct ArtBrowserState
{
    int32_t classId = 0;
    std::wstring category;
    std::wstring selection;
    std::wstring searchText;
    bool showAllMaterials = false;
};
// Lives for the program run, never saved, never shrinks.
std::vector<ArtBrowserState>& ArtBrowserStates();

class ArtBrowser : public Dialog
{
public:
    ArtBrowser(Wnd* parent, std::vector<int> kinds, std::wstring selection, std::vector<std::wstring> roots,
               std::wstring title, int32_t classId);
    ~ArtBrowser() override;
    // The modal run over the parent: IDOK (1) or IDCANCEL (2).
    int RunModal() { return DoModal(m_owner); }

    // Recomputes the searched folders and the candidate files; with restore, first takes the
    // remembered category and afterwards derives it from the selection.
    void Rebuild(bool restore);
    // The files of the current category with their display names, in list order.
    void GetItems(std::vector<std::wstring>& paths, std::vector<std::wstring>& names);
    bool MatchItem(const std::wstring& item, std::wstring& name);
    void SelectItem(const std::wstring& path);
    void SetCategory(const std::wstring& category);
    void SaveClassState();

    static constexpr int kPathLineId = 3154;
    static constexpr int kFirstItemId = 4400; // one button per listed file
    static constexpr size_t kMaxShown = 200;

    std::wstring title;
    std::vector<int> kinds;
    std::wstring selection; // relative form; "" = nothing chosen
    std::vector<std::wstring> roots;
    std::vector<std::wstring> folders; // full folders searched
    std::vector<std::wstring> items;   // candidate files of all folders
    int32_t classId = 0;
    bool skyMode = false; // the first root is below "data\sky\style\"
    // The first root is a plant folder: the folders and kinds are those of the plant kind,
    // 0 plant pictures, 1 plant models, 2 high-detail plants.
    bool plantMode = false;
    int32_t plantKind = 0;
    std::wstring category = L"All";
    int32_t stateIndex = -1;
    bool dirty = true;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    void FindClassState();
    void ShowItems();
    Wnd* m_owner;
    Static m_pathLine;
    Button m_ok, m_cancel;
    std::vector<std::unique_ptr<Button>> m_itemButtons;
    std::vector<std::wstring> m_shown;
};
