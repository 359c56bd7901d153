/*
 * Turns the chosen drawing or point list into contour objects on the lot and hands them to the
 * design as one ImportElevCmd. Import drives the steps: it settles the lot size, lets
 * ImportChosenDrawing or ImportPoints fill a list of contours, replaces spot heights by contour
 * lines, adds Q-Level labels, groups the results and issues the command. lotWidth and lotLength
 * are shared state that Import sets before either importer runs, since both place their data by
 * half of them. An import that yields nothing shows a message and still returns true.
 */
#include "terrain/ElevWizPage6.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/Scene.h"
#include "import/ConvertDrawingToContours.h"
#include "import/DwgDrawing.h"
#include "objects/DesignHost.h"
#include "objects/Group.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadShape.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "terrain/Contour.h"
#include "terrain/ContourSurface.h"
#include "terrain/ElevWizPage2.h"
#include "terrain/ElevWizPage3.h"
#include "terrain/ElevWizPage5.h"
#include "terrain/ImportElevCmd.h"
#include "terrain/MakeContourObjects.h"
#include "terrain/MakePointLabel.h"
#include "terrain/Terrain.h"
#include "tools/ToolHost.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr int kPointsImported = 9957;
constexpr int kNothingImported = 10508;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
// Ends of drawing lines closer than this are one point: lines drawn piecewise join.
constexpr float kJoinTolerance = 0.05f;

// The placement of the import: centred on the lot, lowest point at 0, scaled to inches and
// turned to the compass.
struct Placement
{
    double cx = 0, base = 0, cz = 0, factor = 1, cosA = 1, sinA = 0, lotX = 0, lotZ = 0;

    void Apply(double east, double elevation, double north, double& x, double& y, double& z) const
    {
        // Centring comes before turning, so the data spins about its own middle and that middle
        // lands on lotX, lotZ. With cosA 0, sinA 1 and factor 12, a point 10 units east of the
        // centre has px = 120 and ends at x = lotX, z = lotZ - 120.
        const double px = (east - cx) * factor, py = (elevation - base) * factor, pz = (north - cz) * factor;
        x = px * cosA + pz * sinA + lotX;
        y = py;
        z = -px * sinA + pz * cosA + lotZ;
    }
};

// A new selected group of the listed objects that are free and kept in designs; null when the
// program makes none.
Group* GroupOf(const std::vector<Object*>& objects)
{
    auto* group = dynamic_cast<Group*>(TheToolHost().CreateObject(Group::kClassId));
    if (!group)
        return nullptr;
    std::vector<Object*> members;
    for (Object* o : objects)
        if (!o->HasHost() && o->HasState(Object::StateSaved))
            members.push_back(o);
    group->SetChildren(members);
    group->AttachChildren();
    group->Select(true);
    return group;
}

// Rounded to whole feet with two feet to spare.
double LotSizeFor(double extent) { return std::round((extent + 24.0) / 12.0) * 12.0; }
} // namespace

ElevWizPage6::ElevWizPage6() : WizardPage(kTemplateId, 420, 260) {}

ElevWizPage2* ElevWizPage6::FilePage() const { return filePage ? filePage : ElevWizPage2::InWizard(wizard); }

ElevWizPage5* ElevWizPage6::UnitsPage() const
{
    if (unitsPage)
        return unitsPage;
    // Index 4 is the units page in the order set by RunElevationImportWizard; the cast gives null
    // if a page of another type sits there.
    return wizard && wizard->pages.size() > 4 ? dynamic_cast<ElevWizPage5*>(wizard->pages[4]) : nullptr;
}

ElevWizPage3* ElevWizPage6::LayersPage() const
{
    if (layersPage)
        return layersPage;
    return wizard && wizard->pages.size() > 2 ? dynamic_cast<ElevWizPage3*>(wizard->pages[2]) : nullptr;
}

bool ElevWizPage6::ImportDrawing(DwgDrawing& drawing, const DwgLayerArray& layers, std::vector<Object*>& objects)
{
    const ElevWizPage5* units = UnitsPage();
    Mat4 transform = kIdentityMatrix;
    const Settings* settings = Settings::Current();
    if (units && units->rotate && settings) {
        // As the points are turned: x' = x cos a + z sin a, z' = -x sin a + z cos a.
        const double a = -settings->CompassAngle * kDegrees;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        // Element 8 feeds z into x' and element 2 feeds x into z'. With a at 90 degrees, (10, 0,
        // 0) turns to (0, 0, -10), the same as Placement::Apply gives.
        transform[0] = c;
        transform[8] = s;
        transform[2] = -s;
        transform[10] = c;
    }
    Mat4Translate(transform, lotWidth / 2, 0, lotLength / 2);
    std::vector<Object*> made;
    if (!ConvertDrawingToContours(drawing, made, this, transform, 0xFFFFFFFFu, &layers, true, kJoinTolerance, true,
                                  false))
        return false;
    // Contours pass to the caller through objects; other things the conversion made are deleted
    // here, as no list would hold them afterwards.
    for (Object* o : made)
        if (dynamic_cast<Contour*>(o))
            objects.push_back(o);
        else
            TheToolHost().DeleteObject(o);
    // Looks at the whole list, so the caller has to pass it in empty for false to mean that no
    // contour was made.
    return !objects.empty();
}

bool ElevWizPage6::ImportChosenDrawing(std::vector<Object*>& objects)
{
    ElevWizPage2* file = FilePage();
    const ElevWizPage5* units = UnitsPage();
    if (!file || !file->reader || !units)
        return false;
    const ElevWizPage3* layers = LayersPage();
    // Choice 1 narrows the reader's own layers before they are taken over. Choice 0, or no layers
    // page, marks the whole local array visible instead. Other choices use the flags as they
    // stand.
    if (layers && layers->layerChoice == 1)
        file->reader->KeepVisibleLayers();
    DwgLayerArray chosen = file->reader->layers;
    if (!layers || layers->layerChoice == 0)
        for (DwgLayer& l : chosen)
            l.visible = true;
    DwgDrawing fresh(file->path);
    if (!fresh.IsLoaded())
        return false;
    fresh.Recompute(units->units, units->Factor());
    return ImportDrawing(fresh, chosen, objects);
}

bool ElevWizPage6::ImportPoints(std::vector<Object*>& objects, QLevelData& qlevel)
{
    const ElevWizPage2* file = FilePage();
    const ElevWizPage5* units = UnitsPage();
    // Missing input counts as an empty import, not as a failure: objects gains nothing and Import
    // shows its nothing-imported message.
    if (!file || !units)
        return true;
    const std::vector<PointD> points = file->GetImportPoints();
    if (points.empty())
        return true;
    double minE = points[0].east, maxE = minE, minN = points[0].north, maxN = minN, minZ = points[0].elevation;
    for (const PointD& p : points) {
        minE = std::min(minE, p.east);
        maxE = std::max(maxE, p.east);
        minN = std::min(minN, p.north);
        maxN = std::max(maxN, p.north);
        minZ = std::min(minZ, p.elevation);
    }
    Placement m;
    m.cx = (minE + maxE) / 2;
    m.cz = (minN + maxN) / 2;
    m.base = minZ;
    m.factor = units->Factor();
    const Settings* settings = Settings::Current();
    if (units->rotate && settings) {
        const double a = -settings->CompassAngle * kDegrees;
        m.cosA = std::cos(a);
        m.sinA = std::sin(a);
    }
    m.lotX = lotWidth / 2;
    m.lotZ = lotLength / 2;

    // Height of the lowest point in inches, which Apply takes off the other heights. With a lowest
    // elevation of 100 and factor 12 it is 1200; a point at 104 gets y = 48, and 1248 once the
    // base is added.
    float base = static_cast<float>(minZ * m.factor);
    if (!qlevel.points.empty()) {
        // Survey points keep their true heights; the contours are lifted by the same base.
        for (PointD& q : qlevel.points) {
            double x, y, z;
            m.Apply(q.east, q.elevation, q.north, x, y, z);
            // Overwritten in place, from file units to design coordinates, which is how Import
            // reads them for the boundary and labels. The record is Import's own copy, so a second
            // Finish starts again from the file's values.
            q = {x, y + base, z};
        }
        qlevel.elevationBase = base;
        // The base goes either to MakeContourObjects or, through elevationBase, to the lift in
        // Import, but not to both.
        base = 0.0f;
    }
    std::vector<ContourCurve> curves;
    curves.reserve(points.size());
    for (const PointD& p : points) {
        double x, y, z;
        m.Apply(p.east, p.elevation, p.north, x, y, z);
        const Vec3 a{float(x), float(y), float(z)};
        ContourCurve c;
        // MakeContourObjects takes curves, so a single point becomes a two-point line
        // kSpotLineLength long in x, with both ends at the same height.
        c.points = {a, a + Vec3{kSpotLineLength, 0, 0}};
        curves.push_back(std::move(c));
    }
    MakeContourObjects(curves, objects, base, this);
    const size_t count = qlevel.points.empty() ? points.size() : qlevel.points.size();
    TheDesignHost().MessageBoxRes(kPointsImported, std::to_wstring(count), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool ElevWizPage6::Import()
{
    WaitCursor wait;
    ElevWizPage2* file = FilePage();
    ElevWizPage5* units = UnitsPage();
    Scene* scene = TheDesignHost().OpenDesign();
    Terrain* terrain = scene ? scene->GetTerrain() : Terrain::Current;
    Settings* settings = Settings::Current();
    if (!file || !units || !terrain || !settings)
        return false;
    const double f = units->Factor();
    const Vec3 lot = terrain->GetExtent();
    lotWidth = lot.x;
    lotLength = lot.z;
    bool enlarged = false;
    if (units->increaseLot) {
        double w, d;
        file->GetDrawingExtent(units->units, f, w, d);
        if (units->rotate) {
            const double a = -settings->CompassAngle * kDegrees, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
            // Size of the box around the turned rectangle, hence the absolute sine and cosine:
            // 1200 by 600 turned by 90 degrees needs 600 by 1200.
            const double rw = w * c + d * s, rd = w * s + d * c;
            w = rw;
            d = rd;
        }
        // An extent of 100 gives 124, which rounds to 120, so the real margin lies between 18 and
        // 30 inches.
        w = LotSizeFor(w);
        d = LotSizeFor(d);
        if (w > lotWidth) {
            lotWidth = static_cast<float>(w);
            enlarged = true;
        }
        if (d > lotLength) {
            lotLength = static_cast<float>(d);
            enlarged = true;
        }
    }

    std::vector<Object*> made;
    QLevelData qlevel = file->qlevel;
    if (file->drawing ? !ImportChosenDrawing(made) : !ImportPoints(made, qlevel))
        return false;

    // Saved before the lot may be resized, for the rollback below and for the command.
    float origin[3];
    std::copy(std::begin(settings->RulerOrigin), std::end(settings->RulerOrigin), origin);
    const float oldWidth = lot.x, oldLength = lot.z;
    if (made.empty()) {
        // Nothing to add: the design, its lot included, stays as it was.
        TheDesignHost().MessageBoxRes(kNothingImported, {}, MB_OK | MB_ICONWARNING);
        return true;
    }
    // Held back until there is something to add, so the early returns above leave the lot alone.
    if (enlarged)
        ResizeLotForImport(lotWidth, lotLength, nullptr);

    std::vector<Contour*> contours;
    bool anySpot = false;
    for (Object* o : made)
        if (auto* c = dynamic_cast<Contour*>(o)) {
            c->Rebuild();
            anySpot = anySpot || c->IsSpot();
            contours.push_back(c);
        }
    if (anySpot) {
        std::vector<Contour*> lines;
        // One spot is enough to send the whole set through this step, ordinary contours included.
        // The old objects are deleted after the new lines are made, because the step takes them as
        // input. Both lists are then replaced and may now be empty.
        ContoursFromSpotElevations({contours.begin(), contours.end()}, lines, units->slice);
        for (Object* o : made)
            TheToolHost().DeleteObject(o);
        made.assign(lines.begin(), lines.end());
        contours = lines;
    }
    // Contours were made from heights above the lowest point; this restores the true ones, so 48
    // with a base of 1200 becomes 1248.
    if (!qlevel.points.empty())
        for (Contour* c : contours) {
            c->SetElevation(c->Elevation + qlevel.elevationBase);
            c->MarkChanged(1);
        }
    std::vector<Object*> labels;
    // A boundary needs three corners, so a base point at position 1 or 2 gives none.
    if (qlevel.baseNumber > 2)
        if (CadShape* boundary = qlevel.MakeBoundaryShape())
            labels.push_back(boundary);
    // Every surveyed point keeps its name, true height and comment beside it in the plan.
    for (size_t i = 0; i < qlevel.points.size(); ++i) {
        const PointD& q = qlevel.points[i];
        const Vec3 at{static_cast<float>(q.east), static_cast<float>(q.elevation), static_cast<float>(q.north)};
        const std::wstring none;
        // names and comments may be shorter than points; a missing entry becomes blank text.
        if (CadLabel* label = MakePointLabel(at, i < qlevel.names.size() ? qlevel.names[i] : none,
                                             i < qlevel.comments.size() ? qlevel.comments[i] : none))
            labels.push_back(label);
    }
    // Reached when the spot heights gave no contour lines and there is nothing to label. The lot
    // may already be enlarged, so its old size and ruler origin are put back.
    if (made.empty() && labels.empty()) {
        if (enlarged)
            ResizeLotForImport(oldWidth, oldLength, origin);
        TheDesignHost().MessageBoxRes(kNothingImported, {}, MB_OK | MB_ICONWARNING);
        return true;
    }

    std::vector<Object*> added = made;
    added.insert(added.end(), labels.begin(), labels.end());
    // The command's list receives the objects first, then the groups that hold them, then the
    // outer group, which is made when both contours and labels have one.
    Group* contourGroup = made.empty() ? nullptr : GroupOf(made);
    Group* labelGroup = labels.empty() ? nullptr : GroupOf(labels);
    for (Group* g : {contourGroup, labelGroup})
        if (g)
            added.push_back(g);
    if (contourGroup && labelGroup)
        if (Group* outer = GroupOf({contourGroup, labelGroup}))
            added.push_back(outer);
    std::vector<Object*> before;
    if (scene) {
        scene->GetSelectedObjects(before, false);
        before.erase(std::remove_if(before.begin(), before.end(),
                                    [](const Object* o) { return o->HasState(Object::StateNoSelectAll); }),
                     before.end());
    }
    // An enlarged lot already has its new size here. Otherwise the old and new sizes are equal,
    // since lotWidth and lotLength began as the terrain's own extent.
    TheDesignHost().DoCommand(std::make_unique<ImportElevCmd>(TheDesignHost().OpenDesign(), before, added, oldWidth, oldLength,
                                                  lotWidth, lotLength, origin));
    return true;
}

bool ElevWizPage6::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 400, 28}, kHeadingId, L"Terrain Elevation Import Wizard");
    m_ready.Create(this, {10, 40, 410, 58}, -1, L"Your file is ready to be imported.");
    m_finish.Create(this, {10, 62, 410, 80}, -1, L"To import your file, click Finish.");
    m_text.Create(this, {10, 90, 410, 160}, -1,
                  L"This wizard will import elevations from your file and convert them to contour lines. You can "
                  L"then edit the contour lines normally.\n\nIf you change the original file, you can re-import it "
                  L"using this wizard.");
    m_text.wrap = true;
    InitHeading();
    return true;
}

void ElevWizPage6::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(LoadStr(9956));
}
