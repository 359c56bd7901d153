#pragma once

// "Project Material List": the design's list built afresh, shown and edited in the list window,
// with price lists loaded and saved, the text export, printing and the options. OK carries the
// edited prices and texts into the design's price list; Cancel puts back the one it opened with.
#include "plan/print/MatList.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Groupbox.h"
#include "ui/Static.h"

#include <cstdint>
#include <memory>
#include <vector>

class MatListWin;

class MatListDlg : public BaseDialog
{
public:
    enum : int
    {
        kDialogId = 4025,
        kExportButton = 3113,
        kPrintButton = 3220,
        kSavePriceListButton = 3234,
        kLoadPriceListButton = 3164,
        kOptionsButton = 9717,
        kHelpTopic = 769,
        kPlacementSize = 44,
    };

    explicit MatListDlg(Wnd* parent);
    ~MatListDlg() override;

    virtual void OnLoadPriceList();
    virtual void OnSavePriceList();
    virtual void OnPrint();
    virtual void OnExport();
    virtual void OnOptions();
    void LayoutControls();

    MatList& List() { return *list; }
    MatListWin* ListWindow() { return listWindow.get(); }

    // The placement record stored under "Settings" / "MatListDlg": the platform's 44 bytes.
    static std::vector<uint8_t> PlacementRecord(const Rect& rect);
    // The rectangle of a stored record; false for a record of another size.
    static bool PlacementRect(const std::vector<uint8_t>& record, Rect& rect);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    void Rebuild();
    void StorePlacement();

    Button m_buttons[8];
    std::unique_ptr<MatList> priceListCopy;
    std::unique_ptr<MatList> list;
    std::unique_ptr<MatListWin> listWindow;
    bool m_placementStored = false;
};

class MatListOptionsDlg : public BaseDialog
{
public:
    enum : int
    {
        kDialogId = 9938,
        kGeneralGroup = 3133,
        kPlantGroup = 3134,
        kHiddenLayers = 4425,
        kProductInformation = 4426,
        kCommonName = 1233,
        kBotanicalName = 1234,
        kKey = 1232,
        kSize = 3290,
    };

    MatListOptionsDlg();
    void OnCommonName();
    void OnBotanicalName();

    uint32_t options = 0x27;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_text;
    Groupbox m_general, m_plant;
    Checkbox m_checks[6];
    Button m_ok, m_cancel;
};
