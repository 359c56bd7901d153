#pragma once

// The wizard's file page: the chosen drawing or point list and what was read from it.
#include "terrain/ElevationPoints.h"
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>
#include <vector>

class DwgDrawing;

class ElevWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9951;

    ElevWizPage2();
    ~ElevWizPage2() override;

    // Takes the file: a drawing by its extension, loaded at once (a drawing that does not load is
    // dropped), else a point list read later by the format page.
    void SetFile(const std::wstring& chosen);
    // Reads the point list with the column indices (-1 finds them), which the reader may change;
    // the list is left empty when the read failed or found nothing.
    void ReadPoints(int& x, int& y, int& z);
    // The plan size of the import in inches at the units and inches per unit.
    void GetDrawingExtent(int units, double factor, double& width, double& depth) const;
    // The points the import makes contours of: the list, or for a Q-Level file its boundary path
    // densified to about one point per file unit followed by the points after the boundary.
    std::vector<PointD> GetImportPoints() const;
    // The file page of a running wizard: its second page.
    static ElevWizPage2* InWizard(const WizardDialog* wizard);
    bool IsQLevel() const { return !qlevel.points.empty(); }
    // Whether a file the wizard can go on with is chosen: a point list, or a drawing that loaded.
    bool HasLoadedFile() const { return !path.empty() && (!drawing || reader); }

    std::wstring path;
    bool drawing = false;
    std::unique_ptr<DwgDrawing> reader;
    std::vector<PointD> points;
    std::vector<std::wstring> header;
    QLevelData qlevel;

    void OnSetActive() override;
    int OnWizardNext() override;
    void UpdateWizardButtons() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    // The file dialog; false when the user cancelled it.
    bool Browse();

    Static m_heading, m_text, m_path;
    Button m_browse;
};
