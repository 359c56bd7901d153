/*
 * Lets the user pick a drawing or a point list and keeps what was read from it for the later
 * wizard pages. SetFile stores the path and loads a drawing at once, while a point list stays
 * unread until ReadPoints is called with column numbers. GetDrawingExtent and GetImportPoints then
 * work on those results, so for a point list they need a ReadPoints call first. Choosing another
 * file drops the earlier results, and HasLoadedFile decides whether the Next button is enabled and
 * where it leads.
 */
#include "terrain/ElevWizPage2.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "import/DwgDrawing.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "core/StringTable.h"
#include "ui/UiHost.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kBrowseId = 3077;
constexpr int kPathId = 3199;
constexpr int kLayersPage = 9952;
constexpr int kFormatPage = 9953;
constexpr int kCancelQuestion = 6168;
// The most points the densified boundary of a Q-Level survey adds to an import.
constexpr double kMaxBoundaryPoints = 1000000.0;

// The extension is passed with its dot, so "a.xlsx" does not match ".xls": its last four
// characters are "xlsx". The size test comes first because the subtraction would wrap for a
// shorter path.
bool HasExtension(const std::wstring& path, std::wstring_view extension)
{
    return path.size() >= extension.size() &&
           CompareNoCase(std::wstring_view(path).substr(path.size() - extension.size()), extension) == 0;
}

std::string ReaderPath(const std::wstring& path) { return NativePath(path).string(); }
} // namespace

ElevWizPage2::ElevWizPage2() : WizardPage(kTemplateId, 420, 260) {}

// Defined here, where DwgDrawing is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ElevWizPage2::~ElevWizPage2() = default;

// Null without a wizard, with fewer than two pages, or when the second page is of another class,
// so callers have to test the result.
ElevWizPage2* ElevWizPage2::InWizard(const WizardDialog* wizard)
{
    return wizard && wizard->pages.size() > 1 ? dynamic_cast<ElevWizPage2*>(wizard->pages[1]) : nullptr;
}

void ElevWizPage2::SetFile(const std::wstring& chosen)
{
    path = chosen;
    drawing = HasExtension(path, L".dwg") || HasExtension(path, L".dxf");
    points.clear();
    header.clear();
    qlevel.Clear();
    reader.reset();
    if (!drawing)
        return;
    WaitCursor wait;
    reader = std::make_unique<DwgDrawing>(path);
    // A reader that is kept has therefore loaded, which lets HasLoadedFile and the layer page test
    // the pointer alone.
    if (!reader->IsLoaded())
        reader.reset();
}

void ElevWizPage2::ReadPoints(int& x, int& y, int& z)
{
    points.clear();
    header.clear();
    qlevel.Clear();
    bool ok = false;
    const std::string file = ReaderPath(path);
    if (HasExtension(path, L".xls"))
        ok = ReadPointsSpreadsheet(file, false, points, header, x, y, z, &qlevel);
    else if (HasExtension(path, L".xlsx"))
        ok = ReadPointsSpreadsheet(file, true, points, header, x, y, z, &qlevel);
    else if (HasExtension(path, L".dat") || HasExtension(path, L".csv"))
        ok = ReadPointsText(file, points, header, x, y, z, &qlevel);
    // An unknown extension also ends here with no points. The header is left as the reader filled
    // it, so the format page can still list column names when no points were found.
    if (!ok || points.empty())
        points.clear();
}

void ElevWizPage2::GetDrawingExtent(int units, double factor, double& width, double& depth) const
{
    width = depth = 0.0;
    if (drawing) {
        if (!reader)
            return;
        reader->Recompute(units, factor);
        width = reader->widthInches;
        depth = reader->heightInches;
        return;
    }
    if (points.empty())
        return;
    // Starting from the first point rather than zero keeps the span right for coordinates far from
    // the origin: eastings 5000 to 5250 at factor 12 give 3000 inches.
    double minEast = points[0].east, maxEast = minEast, minNorth = points[0].north, maxNorth = minNorth;
    for (const PointD& p : points) {
        minEast = std::min(minEast, p.east);
        maxEast = std::max(maxEast, p.east);
        minNorth = std::min(minNorth, p.north);
        maxNorth = std::max(maxNorth, p.north);
    }
    width = (maxEast - minEast) * factor;
    depth = (maxNorth - minNorth) * factor;
}

std::vector<PointD> ElevWizPage2::GetImportPoints() const
{
    if (qlevel.points.empty())
        return points;
    const std::vector<PointD>& q = qlevel.points;
    // The count comes from the file, so it is limited to the points present before it is used as
    // an index. At 0 the boundary part is skipped and all points are copied unchanged.
    const int boundary = std::clamp(qlevel.baseNumber, 0, static_cast<int>(q.size()));
    std::vector<PointD> out;
    // One boundary point makes no segment, and the final loop starts after it, so it has to be
    // copied here.
    if (boundary == 1) {
        out.push_back(q[0]);
    } else if (boundary > 1) {
        // A point per file unit along the boundary: a survey in small units, or a hostile file
        // of far-apart boundary points, would ask for billions. Past the budget every segment
        // is thinned alike, its ends always kept.
        std::vector<double> steps(static_cast<size_t>(boundary - 1));
        double total = 0.0;
        for (int i = 0; i + 1 < boundary; ++i) {
            const PointD& a = q[i];
            const PointD& b = q[i + 1];
            const double length = std::hypot(b.east - a.east, b.north - a.north);
            // A segment 10.4 units long asks for 10 points, its ends included. The minimum of 2
            // keeps both ends of very short segments and also stands in for a length that is not
            // finite.
            steps[static_cast<size_t>(i)] = std::isfinite(length) ? std::max(2.0, std::round(length)) : 2.0;
            total += steps[static_cast<size_t>(i)];
        }
        // With a total of 4000000 the factor is 0.25, so a segment asking for 1000 points gets
        // 250.
        const double thin = total > kMaxBoundaryPoints ? kMaxBoundaryPoints / total : 1.0;
        if (thin < 1.0)
            Log("Elevation import: the Q-Level boundary asks for %.0f points; thinned to about %.0f", total,
                kMaxBoundaryPoints);
        // The minimum of two points per segment can push the result past the budget, hence the
        // allowance of two per boundary point. The points after the boundary are not thinned and
        // are added in full.
        out.reserve(static_cast<size_t>(std::min(total, kMaxBoundaryPoints + 2.0 * boundary)) +
                    (q.size() - static_cast<size_t>(boundary)));
        for (int i = 0; i + 1 < boundary; ++i) {
            const PointD& a = q[i];
            const PointD& b = q[i + 1];
            // At least 2, because the next loop divides by n - 1. Each segment emits both of its
            // ends, so an inner boundary point appears twice in the result.
            const int n = static_cast<int>(std::max(2.0, std::floor(steps[static_cast<size_t>(i)] * thin)));
            for (int k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / (n - 1);
                out.push_back({a.east + (b.east - a.east) * t, a.elevation + (b.elevation - a.elevation) * t,
                               a.north + (b.north - a.north) * t});
            }
        }
    }
    for (size_t i = static_cast<size_t>(boundary); i < q.size(); ++i)
        out.push_back(q[i]);
    return out;
}

bool ElevWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 400, 28}, kHeadingId, L"Select File to Import");
    m_text.Create(this, {10, 40, 400, 58}, -1, L"Choose which file you want to import.");
    m_browse.Create(this, {10, 70, 110, 94}, kBrowseId, L"Browse...");
    m_path.Create(this, {10, 104, 410, 122}, kPathId, ShownPath(path));
    m_path.pathEllipsis = true;
    InitHeading();
    return true;
}

// True means a file was chosen, not that it is usable: a drawing that failed to load also returns
// true, so callers check HasLoadedFile. Cancelling leaves the earlier file and its data in place.
bool ElevWizPage2::Browse()
{
    std::wstring chosen;
    if (!ShowOpenElevationDialog(chosen, Handle()))
        return false;
    SetFile(chosen);
    if (m_path.HasWindow())
        m_path.SetWindowText(ShownPath(path));
    return true;
}

void ElevWizPage2::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(LoadStr(9956));
    // Coming back to the page with a file already chosen must not open the file dialog again.
    if (!path.empty()) {
        UpdateWizardButtons();
        return;
    }
    // The page has nothing else to offer: ask at once, and go on as soon as a file is chosen.
    for (;;) {
        if (Browse()) {
            UpdateWizardButtons();
            // Posted rather than called, so the page change starts from the message queue after
            // this activation has returned. A drawing that did not load keeps the user here with
            // Next disabled.
            if (wizard && HasLoadedFile())
                wizard->PostMessage(WM_COMMAND, MakeWParam(WizardDialog::kNextId, 0), 0);
            return;
        }
        if (TheUiHost().MessageBoxRes(kCancelQuestion, {}, MB_YESNO | MB_ICONQUESTION, Handle()) == IDYES) {
            // Ended at once: the wizard's own Cancel would ask the question a second time.
            if (wizard)
                wizard->EndDialog(IDCANCEL);
            return;
        }
    }
}

// Checks the file again instead of relying on the disabled button. Drawings go on to the layer
// page and point lists to the format page.
int ElevWizPage2::OnWizardNext()
{
    if (path.empty() || !HasLoadedFile())
        return -1;
    return drawing ? kLayersPage : kFormatPage;
}

void ElevWizPage2::UpdateWizardButtons()
{
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(HasLoadedFile());
}

bool ElevWizPage2::OnCommand(int id, int code)
{
    if (id == kBrowseId) {
        Browse();
        UpdateWizardButtons();
        return true;
    }
    return WizardPage::OnCommand(id, code);
}
