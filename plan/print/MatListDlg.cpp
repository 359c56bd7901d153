/*
 * Runs the material list dialog and its options dialog around a list that the open design builds
 * from its price list. The constructor keeps a copy of that price list before the buttons can
 * change it, because loading a list and opening the options write to the design at once. Edits
 * live in the list until they are merged into a price list, so a handler that rebuilds must merge
 * them first or lose them. OK merges them for good, while Cancel restores the copy. The options
 * dialog stores a bit mask in the settings, which takes effect here through the rebuild that
 * follows it.
 */
#include "plan/print/MatListDlg.h"

#include "core/StringTable.h"
#include "document/FileDialogs.h"
#include "document/FileExchange.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "objects/DesignHost.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterDC.h"
#include "platform/window/MessageBox.h"
#include "plan/print/MatListWin.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMatListFolderKind = 8;
constexpr int kPriceListFolderKind = 9;
// The ids, the texts below, the gaps in LayoutControls and m_buttons are matched by index, so a
// new button needs an entry at the same place in each of them.
constexpr int kMatListButtonIds[8] = {IDOK, IDCANCEL, BaseDialog::kHelpId, MatListDlg::kExportButton,
                                      MatListDlg::kPrintButton, MatListDlg::kSavePriceListButton,
                                      MatListDlg::kLoadPriceListButton, MatListDlg::kOptionsButton};
const wchar_t* const kMatListButtonTexts[8] = {L"OK", L"Cancel", L"Help", L"Export...", L"Print...",
                                               L"Save Price List...", L"Load Price List...", L"Options..."};

Scene* MatListScene() { return TheDesignHost().OpenDesign(); }

// Without an open design, or when its path yields no title, the proposal for L".lst" is
// "Untitled.lst".
std::wstring MatListProposedName(const wchar_t* extension)
{
    const Scene* scene = MatListScene();
    const std::wstring title = scene ? GetFileTitle(scene->path) : std::wstring();
    return (title.empty() ? std::wstring(L"Untitled") : title) + extension;
}

// Copying bytes keeps the access valid at any alignment. The caller must leave four bytes from the
// offset on, as the record's last field does at 40 of 44.
void MatListPutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
int32_t MatListGetInt(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

} // namespace

// Both lists exist even when no design is open; they are then empty, and the handlers test for the
// scene again before they use it.
MatListDlg::MatListDlg(Wnd* parent)
    : BaseDialog(BaseUnitsX(460, 4), BaseUnitsY(313, 8), L"Project Material List"),
      priceListCopy(std::make_unique<MatList>()), list(std::make_unique<MatList>())
{
    (void)parent;
    SetHelpTopic(kHelpTopic);
    if (Scene* scene = MatListScene()) {
        *priceListCopy = scene->GetPriceList();
        scene->BuildMaterialList(*list);
    }
}

MatListDlg::~MatListDlg() = default;

std::vector<uint8_t> MatListDlg::PlacementRecord(const Rect& rect)
{
    // length, flags, show command, minimised and maximised points, the normal rectangle.
    std::vector<uint8_t> record(kPlacementSize, 0);
    MatListPutInt(record, 0, kPlacementSize);
    // Show command 1 is the normal window state, so a dialog closed while maximised is still
    // recorded as a normal rectangle. The flags at offset 4 keep the zero of the fill.
    MatListPutInt(record, 8, 1);
    MatListPutInt(record, 12, -1);
    MatListPutInt(record, 16, -1);
    MatListPutInt(record, 20, -1);
    MatListPutInt(record, 24, -1);
    MatListPutInt(record, 28, rect.left);
    MatListPutInt(record, 32, rect.top);
    MatListPutInt(record, 36, rect.right);
    MatListPutInt(record, 40, rect.bottom);
    return record;
}

// Also false for an empty or inverted rectangle, such as left 100 and right 100. The rectangle is
// overwritten before these tests, so its content counts only after true.
bool MatListDlg::PlacementRect(const std::vector<uint8_t>& record, Rect& rect)
{
    if (record.size() != size_t(kPlacementSize))
        return false;
    rect = {MatListGetInt(record, 28), MatListGetInt(record, 32), MatListGetInt(record, 36), MatListGetInt(record, 40)};
    // A rectangle beyond any screen is no placement to restore.
    const auto sane = [](int v) { return v > -100000 && v < 100000; };
    return sane(rect.left) && sane(rect.top) && sane(rect.right) && sane(rect.bottom) && rect.right > rect.left &&
           rect.bottom > rect.top;
}

bool MatListDlg::OnInitDialog()
{
    // The small rectangles are placeholders; LayoutControls, called once the list window exists
    // too, gives the real ones.
    for (int k = 0; k < 8; ++k)
        m_buttons[k].Create(this, {0, 0, 10, 10}, kMatListButtonIds[k], kMatListButtonTexts[k]);
    // The window keeps a plain pointer to the list. Rebuild therefore refills the same object
    // instead of replacing it, and the member order in the class destroys the window before the
    // list.
    listWindow = std::make_unique<MatListWin>(this, list.get());
    LayoutControls();
    std::vector<uint8_t> stored;
    Rect placement;
    if (AppProfile::GetBinary("Settings", "MatListDlg", stored) && PlacementRect(stored, placement) && HasWindow()) {
        // A stored size is widened to at least 600 by 400 pixels with the top left corner kept:
        // left 100 and right 400 become 100 and 700.
        placement.right = std::max(placement.right, placement.left + 600);
        placement.bottom = std::max(placement.bottom, placement.top + 400);
        MoveWindow(placement);
    }
    return BaseDialog::OnInitDialog();
}

// The buttons form a column at the right, as wide as the widest button text needs, and the list
// takes the rest. Nothing is laid out until OnInitDialog has made the list window, so an earlier
// size change returns at once.
void MatListDlg::LayoutControls()
{
    if (!listWindow)
        return;
    const int ux = BaseUnitX(), uy = BaseUnitY();
    const Rect client = GetClientRect();
    // The lower bounds keep the rectangles sensible when the client area is very small or still
    // empty.
    const int W = std::max(client.right, ux * 85 / 4);
    const int B = std::max(client.bottom, uy * 85 / 8);
    const int g = uy * 6 / 8, m = ux * 8 / 4;
    int bw = ux * 50 / 4;
    for (Button& button : m_buttons)
        if (button.HasWindow())
            bw = std::max(bw, button.CalcWidth());
    bw += m;
    const int bh = RowHeight() + ScalePx(4);
    // With W 700, m 16 and a widest button of 100, bw is 116, the list ends at 552, and the
    // buttons run from 568 to 684, which leaves 16 at the right edge.
    const int L = W - bw - 2 * m;
    const int x = L + m;
    // Each gap is the step from the previous button's top to this one's. The double gaps at index
    // 3 and 7 set Export and Options apart from the buttons above them.
    const int gaps[8] = {0, g + bh, g + bh, 2 * g + bh, g + bh, g + bh, g + bh, 2 * g + bh};
    int y = g;
    for (int k = 0; k < 8; ++k) {
        y += gaps[k];
        if (m_buttons[k].HasWindow())
            m_buttons[k].MoveWindow({x, y, x + bw, y + bh});
    }
    if (listWindow->HasWindow())
        listWindow->MoveWindow({g, g, L, B - g});
    listWindow->Invalidate();
}

void MatListDlg::OnSize(int cx, int cy)
{
    BaseDialog::OnSize(cx, cy);
    Invalidate();
    LayoutControls();
}

// Edits that are not yet in the design's price list do not survive this. The window has to measure
// again because the number of rows may have changed.
void MatListDlg::Rebuild()
{
    if (Scene* scene = MatListScene())
        scene->BuildMaterialList(*list);
    if (listWindow)
        listWindow->UpdateScrollRange();
}

void MatListDlg::OnOK()
{
    if (HasWindow())
        SetFocus(); // an open cell edit ends and commits first
    // The list is a member of the dialog and outlives this call, so its prices can still be read
    // below.
    BaseDialog::OnOK();
    if (Scene* scene = MatListScene()) {
        // Merging into a copy keeps prices for rows that the design does not use at the moment;
        // storing the list itself would drop them.
        MatList copy = scene->GetPriceList();
        copy.CopyPricesFrom(*list);
        scene->SetPriceList(copy);
        TheSettingsHost().MarkDesignModified();
    }
}

// Asks first when there are edits, and any answer but Yes keeps the dialog open. With no edits the
// price list is put back without a question.
void MatListDlg::OnCancel()
{
    if (list->modified && TheDesignHost().MessageBoxRes(6695, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (Scene* scene = MatListScene())
        scene->SetPriceList(*priceListCopy);
    BaseDialog::OnCancel();
}

void MatListDlg::OnLoadPriceList()
{
    std::wstring path;
    if (!ShowOpenFileDialog(L".lst", LoadStr(6151), kPriceListFolderKind, path, Handle()))
        return;
    // The file is read into a local list, so a cancelled or failed load leaves the design's price
    // list as it was.
    MatList loaded;
    if (!loaded.LoadPriceListFile(path))
        return;
    // The loaded list replaces the design's whole price list, and edits made in the window are not
    // merged into it, unlike in OnOptions.
    if (Scene* scene = MatListScene())
        scene->SetPriceList(loaded);
    Rebuild();
    // Set after the rebuild, so that Cancel asks before it discards the loaded prices.
    list->modified = true;
}

void MatListDlg::OnSavePriceList()
{
    std::wstring path = MatListProposedName(L".lst");
    if (!ShowSaveFileDialog(L".lst", LoadStr(6151), kPriceListFolderKind, path, Handle()))
        return;
    Scene* scene = MatListScene();
    // The edits go into a local copy: saving a file changes neither the design's price list nor
    // the modified flag, so Cancel still asks afterwards. Without a design the file holds just the
    // rows of the shown list.
    MatList copy = scene ? scene->GetPriceList() : MatList();
    copy.CopyPricesFrom(*list);
    copy.SavePriceListFile(path);
}

void MatListDlg::OnExport()
{
    std::wstring path = MatListProposedName(L".txt");
    if (!ShowSaveFileDialog(L".txt", LoadStr(6117), kMatListFolderKind, path, Handle()))
        return;
    // A failed export has already shown its message, so the offer to open the file is made on
    // success alone.
    if (list->ExportTextFile(path))
        OfferOpenInExcel(6197, path, Handle());
}

void MatListDlg::OnPrint()
{
    std::unique_ptr<print::Printer> printer = print::Printer::OpenDefault();
    // With no default printer, the printer that writes to a file stands in, so printing stays
    // possible. A null device context is accepted by Print, which then does nothing.
    if (!printer)
        printer = print::Printer::OpenFilePrinter();
    if (!printer || !printer->RunPrintDialog(Handle()))
        return;
    const std::unique_ptr<print::PrinterDC> dc = printer->CreateDC();
    if (listWindow)
        listWindow->Print(dc.get());
}

void MatListDlg::OnOptions()
{
    // The rebuild is not an edit of the user. Restoring the flag keeps Cancel silent when nothing
    // was edited and asking when something was.
    const bool wasModified = list->modified;
    if (Scene* scene = MatListScene()) {
        MatList copy = scene->GetPriceList();
        copy.CopyPricesFrom(*list);
        scene->SetPriceList(copy); // the edits survive the rebuild
    }
    MatListOptionsDlg options;
    // The result is not looked at: after a cancelled options dialog the rebuild gives the list for
    // the unchanged options.
    options.DoModal(this);
    Rebuild();
    list->modified = wasModified;
}

// OK, Cancel and Help are left to the base class.
bool MatListDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kExportButton: OnExport(); return true;
    case kPrintButton: OnPrint(); return true;
    case kSavePriceListButton: OnSavePriceList(); return true;
    case kLoadPriceListButton: OnLoadPriceList(); return true;
    case kOptionsButton: OnOptions(); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

void MatListDlg::StorePlacement()
{
    // The rectangle can be read just while the window exists, and the flag limits the write to one
    // per dialog object.
    if (m_placementStored || !HasWindow())
        return;
    m_placementStored = true;
    const std::vector<uint8_t> record = PlacementRecord(GetWindowRect());
    AppProfile::WriteBinary("Settings", "MatListDlg", record.data(), record.size());
}

void MatListDlg::OnDestroy()
{
    // This must come before the base class handles the destruction, while the window still has its
    // rectangle.
    StorePlacement();
    BaseDialog::OnDestroy();
}

MatListOptionsDlg::MatListOptionsDlg() : BaseDialog(BaseUnitsX(216, 4), BaseUnitsY(134, 8), L"Project Material List Options")
{
    // Replaces the member's initial value with the current design's mask, which DoDataExchange
    // then spreads over the boxes.
    options = uint32_t(DesignSettings().ML_Options);
}

bool MatListOptionsDlg::OnInitDialog()
{
    const int ux = BaseUnitX(), uy = BaseUnitY();
    // Converts dialog units, quarters of the base width and eighths of the base height, to pixels.
    // With base units 8 and 16, R(7, 28, 202, 36) is {14, 56, 418, 128}. The right and bottom
    // edges are scaled as sums, so controls that share an edge in dialog units also share it in
    // pixels.
    auto R = [&](int l, int t, int w, int h) { return Rect{l * ux / 4, t * uy / 8, (l + w) * ux / 4, (t + h) * uy / 8}; };
    m_text.Create(this, R(7, 7, 202, 18), 0,
                  L"Use the following options to specify what to include in the Project Material List.");
    m_general.Create(this, R(7, 28, 202, 36), kGeneralGroup, L"General");
    m_checks[0].Create(this, R(14, 40, 90, 10), kHiddenLayers, L"Include hidden layers");
    m_checks[1].Create(this, R(110, 40, 95, 10), kProductInformation, L"Include product information");
    m_plant.Create(this, R(7, 68, 202, 40), kPlantGroup, L"Plant Information");
    m_checks[2].Create(this, R(14, 80, 90, 10), kCommonName, L"Common name");
    m_checks[3].Create(this, R(110, 80, 95, 10), kBotanicalName, L"Botanical name");
    m_checks[4].Create(this, R(14, 93, 90, 10), kKey, L"Key");
    m_checks[5].Create(this, R(110, 93, 95, 10), kSize, L"Size");
    m_ok.Create(this, R(105, 114, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, R(159, 114, 50, 14), IDCANCEL, L"Cancel");
    return BaseDialog::OnInitDialog();
}

void MatListOptionsDlg::DoDataExchange(DataExchange& dx)
{
    const struct
    {
        int id;
        uint32_t bit;
    } boxes[] = {{kHiddenLayers, 0x01}, {kProductInformation, 0x02}, {kCommonName, 0x04},
                 {kBotanicalName, 0x08}, {kKey, 0x10},                {kSize, 0x20}};
    // One loop serves both directions. On saving, bits without a box here keep their value: 0x27
    // with the size box cleared becomes 0x07.
    for (const auto& box : boxes) {
        bool checked = (options & box.bit) != 0;
        Checkbox::Exchange(dx, box.id, checked);
        if (dx.saveAndValidate)
            options = checked ? (options | box.bit) : (options & ~box.bit);
    }
}

// Keeps at least one plant name chosen. If the common name was the only one, clearing it leaves
// neither bit, and the botanical name is ticked in its place; the second UpdateData shows that in
// the box.
void MatListOptionsDlg::OnCommonName()
{
    UpdateData(true);
    if (!(options & 0x08)) {
        options |= 0x08;
        UpdateData(false);
    }
}

void MatListOptionsDlg::OnBotanicalName()
{
    UpdateData(true);
    if (!(options & 0x04)) {
        options |= 0x04;
        UpdateData(false);
    }
}

bool MatListOptionsDlg::OnCommand(int id, int code)
{
    const bool handled = BaseDialog::OnCommand(id, code);
    if (id == kCommonName)
        OnCommonName();
    else if (id == kBotanicalName)
        OnBotanicalName();
    // Clicks on the two name boxes count as handled whatever the base class returned.
    return handled || id == kCommonName || id == kBotanicalName;
}

void MatListOptionsDlg::OnOK()
{
    // Moves the focus off the current control before the boxes are read.
    if (HasWindow())
        SetFocus();
    if (!UpdateData(true))
        return;
    // A mask that was stored without a plant name can arrive here unclicked: 0x23 becomes 0x27.
    if (!(options & 0x0C))
        options |= 0x04;
    // The current settings take the mask for the list about to be rebuilt; the profile entry is
    // written even when there are no current settings.
    if (Settings* settings = Settings::Current())
        settings->ML_Options = int(options);
    AppProfile::WriteInt("Settings", "ML_Options", int(options));
    EndDialog(IDOK);
}
