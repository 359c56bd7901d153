#pragma once

// "Choose artwork": the modal library browser through which the user picks one library file
// (a model, a style, a picture, a sky style, a plant...). The caller hands it the library
// folders, the file kinds to list, the file chosen so far, a title and the class id of the
// object the choice is for; after OK the selection holds the chosen file in relative form, never
// empty. The dialog frames four panels: the categories on the left, the thumbnail grid at the
// top right, a splitter, and the information panel below it.
#include "platform/window/Dialog.h"
#include "ui/Button.h"
#include "ui/Static.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ArtCategories;
class ArtInfo;
class ArtThumbnails;
class HSplitter;
struct ResourceInfoRow;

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

// The information panel's height in pixels, shared by every browser of the run; 0 until the
// first browser is made.
extern int32_t ArtInfoHeight;

// The file a favourite names in full form, or "" (unreadable, empty, or naming no known file).
std::wstring ReadFavoriteFile(const std::wstring& favoritePath);
// Whether a plant passes the program's plant search filter for one of its row's categories.
bool MatchPlantSearch(const std::wstring& item, const ResourceInfoRow& row);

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
    std::wstring GetDisplayName(const std::wstring& item, const ResourceInfoRow& row);
    bool IsCurrentlyUsed(const std::wstring& item);
    std::wstring GetFavoriteFilePath(const std::wstring& item) const;
    void AddFavorite(const std::wstring& item);
    void SelectItem(const std::wstring& path);
    void SetCategory(const std::wstring& category);
    void SaveClassState();
    void OnOK() override;
    virtual void ShowHelp();
    // Places the panels and buttons in the client area.
    void Layout();
    // Stores the window's placement as the profile's "ArtBrowser" record, then destroys it.
    void DestroyWindow();
    // The smallest size the user may give the dialog: 240 x 200 pixels.
    void OnGetMinMaxInfo();

    ArtThumbnails* Grid() const { return m_grid.get(); }
    ArtCategories* Categories() const { return m_categories.get(); }
    ArtInfo* Info() const { return m_info.get(); }
    HSplitter* Splitter() const { return m_splitter.get(); }
    Button& OkButton() { return m_ok; }
    Static& PathLine() { return m_pathLine; }

    static constexpr int kPathLineId = 3154;
    static constexpr int kSplitterId = 100;
    static constexpr int kMinWidth = 240, kMinHeight = 200;

    std::wstring title;
    std::vector<int> kinds;
    std::wstring selection; // relative form; "" = nothing chosen
    std::vector<std::wstring> roots;
    std::vector<std::wstring> folders; // full folders searched
    std::vector<std::wstring> items;   // candidate files of all folders
    std::wstring favoritesFolder;
    std::wstring customFolder;
    int32_t classId = 0;
    // The first root is a plant folder: the folders and kinds are those of the plant kind,
    // 0 plant pictures, 1 plant models, 2 high-detail plants.
    bool plantMode = false;
    bool materialMode = false;
    bool skyMode = false; // the first root is below "data\sky\style\"
    int32_t plantKind = 0;
    bool showAllMaterials = false;
    std::wstring category = L"All";
    int32_t stateIndex = -1;
    bool dirty = true;
    std::vector<std::wstring> currentlyUsed; // relative, compared without case

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnCreate() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    void FindClassState();
    // The browser's own row of an undescribed file: its folder's name as the one category.
    const ResourceInfoRow& OwnRow(const std::wstring& item);
    void PlaceWindow();
    Wnd* m_owner;
    Static m_pathLine;
    Button m_ok, m_cancel;
    std::unique_ptr<ArtThumbnails> m_grid;
    std::unique_ptr<ArtCategories> m_categories;
    std::unique_ptr<HSplitter> m_splitter;
    std::unique_ptr<ArtInfo> m_info;
    std::unique_ptr<ResourceInfoRow> m_ownRow;
    bool m_placementSaved = false;
};
