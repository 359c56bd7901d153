#pragma once

#include <cstdint>
#include <string>

class Scene;
struct SettingsValues;

// Bounds of the grid and snap settings. The dialog keeps its fields inside them, and a design's
// settings are held to them when read, so that no stored value can stop snapping or the grid
// (a grid size of 0 would divide by zero).
inline constexpr float kGridSizeMax = 600.0f;
inline constexpr float kGridSizeMinImperial = 1.0f;
inline constexpr float kGridSizeMinMetric = 0.39370078f; // one centimetre
inline constexpr int kSnapToleranceMin = 1;
inline constexpr int kSnapToleranceMax = 50;
inline constexpr int kGridMajorLinesMin = 1;
inline constexpr float kSnapAngleMinDegrees = 1.0f;
inline constexpr float kSnapAngleMaxDegrees = 360.0f;
inline constexpr float kDegreesToRadians = 0.017453292f;

// The smallest grid size of the unit system.
float GridSizeMinimum(bool metric);
// Holds GridSize, GridMajorLines, SnapTolerance and AngleSnapSize to the dialog's bounds
// (a grid size that is not a number becomes the minimum).
void ClampGridAndSnapSettings(SettingsValues& values);

// The state of the modal "Snap and grid settings" dialog: the four edit texts, the check boxes
// and the grid colour, with the normalisation each field gets when the user leaves it and the
// values stored on OK. The window that shows it binds its controls to these members.
class SnapSettings
{
public:
    enum ControlId : int
    {
        kTemplate = 4064,
        kEnableSnaps = 7110,
        kGrid = 7100,
        kPoint = 7101,
        kEdge = 7102,
        kMidpoint = 7103,
        kCenter = 7112,
        kTangent = 7113,
        kExtension = 7111,
        kPerpendicular = 7104,
        kShowTips = 7105,
        kShowAids = 7114,
        kTolerance = 3298,
        kAll = 9458,
        kNone = 9459,
        kEnableAngleSnap = 3064,
        kSnapAngle = 3297,
        kShowGrid = 7098,
        kDisableGridSnapWhenHidden = 7254,
        kFollowTerrain = 7255,
        kGridSize = 7108,
        kMajorLines = 7109,
        kGridColor = 3095,
        kSnapsGroup = 7107,
        kAngleSnapGroup = 3056,
        kGridGroup = 7106,
        kHelpTopic = 791,
    };

    explicit SnapSettings(const SettingsValues& values);

    std::wstring angleText;
    std::wstring toleranceText;
    std::wstring gridSizeText;
    std::wstring majorLinesText;

    bool enableSnaps = false;
    // The eight kind boxes in SnapKind order: Grid, Edge, Tangent, Extension, Perpendicular,
    // Midpoint, Point, Center.
    bool kinds[8] = {};
    bool showTips = false;
    bool showAids = false;
    bool enableAngleSnap = false;
    bool showGrid = false;
    bool disableGridSnapWhenHidden = false;
    bool followTerrain = false;
    uint32_t gridColor = 0;
    float gridSizeMinimum = kGridSizeMinImperial;

    // The kind and "Show" boxes are greyed, not cleared, while snapping is off.
    bool KindBoxesEnabled() const { return enableSnaps; }
    void OnAll();
    void OnNone();
    // Leaving an edit field puts its text into its bounds.
    void LeaveGridSize();
    void LeaveMajorLines();
    void LeaveSnapAngle();
    void LeaveTolerance();
    // The colour chooser's answer (red in the low byte); it becomes opaque.
    void ChooseColor(uint32_t color);
    // The chooser's custom colours: the program's, saved back to the profile after the chooser
    // ended with OK.
    uint32_t customColors[16] = {};
    void SaveCustomColors() const;
    // OK: every field is clamped again and stored; the SnapTypes bits beyond the eight boxes
    // are cleared. The caller marks the design modified.
    void Store(SettingsValues& values) const;

    // Shows the dialog modally; on OK stores the values and marks the design (when there is one)
    // modified, even when nothing changed. Answers IDOK or IDCANCEL.
    int DoModal(SettingsValues& values, Scene* scene);

private:
    float GridSizeValue() const;
    float AngleValue() const;
};
