#pragma once

// What the program that is running was built as. Both design programs are built from the same
// shared library; each links its own edition unit (app/edition/DesignerEdition.cpp,
// photoplan/ZezavEdition.cpp), which alone defines TheEdition(). Nothing asks at run time which
// program it is: the shared code reads these constants where the two programs differ.
#include <cstddef>
#include <cstdint>
#include <span>

struct TooltipRow;

struct Edition
{
    // Product code of the design documents (the hundreds of "FileVersion") and the version
    // this program writes; documents of minor 12 up to the current one open.
    int productCode;
    uint32_t fileVersion;
    // The string table below resources/ that the program loads.
    const char* stringTable;
    // The program's own names, and the other design program's, which refusals name.
    const wchar_t* ownName;
    const wchar_t* ownNameYear;
    const wchar_t* otherName;
    // Appended to the 3D program's full name to make the profile's program part ("" or
    // "\Zezav"); the photo program keeps its preferences below the 3D program's.
    const wchar_t* profileSuffix;
    // The help folder below the program folder and the log file of the temp folder.
    const wchar_t* helpFolder;
    const wchar_t* logName;
    // The icon of "3D Design Wizard...": 0 means the command is not offered.
    int designWizardIcon;
    // The lot size clamp of a reset design.
    float resetLotMin;
    bool rulers;          // ruler windows and the ruler marker
    bool planTextures;    // the "_Plan" texture variant of plan materials
    bool dwg;             // DWG drawings
    bool axisHandles;     // the axis arrows of the move tools
    bool forceSettings;   // grid, snap and headset values forced after each settings load
    bool captureCamera;   // plan meshes drawn with the camera they were queued under
    bool compass;         // the north arrow of a reset design
    bool logo;            // the logo overlay and its settings, the plant-label options
    bool backPicture;     // the background photograph of a photo design
    bool contourGrid;     // the terrain's contour grid
    // Started with "-editdesign" or "-importdesign", the program acts as the target of a
    // round trip; the photo program only keeps the switches' values.
    bool roundTripTarget;
    // The photo frame's menus, accelerators, edit toolbar and select-by-type rows, no tabs.
    bool photoFrame;

    // The photo program's variants of shared objects, tools and renders.
    bool presetPlanLight; // plan views lit by the design's photo lighting preset
    bool viewJitter;      // accumulation samples move the view by world units, not the projection
    // F1 without a property panel: this topic while the design holds at most so many objects,
    // else topic 0.
    int fewObjectsHelpTopic;
    int fewObjectsHelpMax;
    const wchar_t* defaultPlantSymbol; // the plan symbol plants fall back to
    const wchar_t* accessoryFolders;   // the model folders of the accessory's model row
    // The help topics of tools and property panels: pairs of the 3D program's topic and this
    // program's, any topic not listed answering 0; null keeps the 3D program's topics.
    const int (*helpTopicMap)[2];
    int helpTopicMapSize;
    // The photo mask's and the photo design's panels (defaults, selection).
    int maskHelpTopics[2];
    int photoDesignHelpTopics[2];
    bool poolEdgeRows;     // the pool's infinity-edge and glass rows and its "Edit Edges" toggle
    bool seatNosingRows;   // pool seats and stairs default, store and show nosing and tile
    bool limitPoolPointData; // a loaded pool's per-point value of channel 1 is kept at most 1
    bool fishFood;         // walkthrough clicks throw fish food
    bool pointHeightLabels; // dragged points of selected outlines show their heights
    bool curveRowFlags;    // the curve-command row offers its corner, split and join buttons
    // The program's own rich tooltips; null: the design programs' rows.
    const TooltipRow* tooltipRows;
    int tooltipRowCount;
    // The Show/Hide Objects list as (class id, label string) pairs without headings; null: the
    // 3D program's list under its headings.
    const int (*showHideTypes)[2];
    int showHideTypeCount;
    // The program's own help topics: pairs of (the designer's topic of a dialog, this program's
    // topic for it). A dialog whose topic is listed opens the second, 0 included (topic 0 of the
    // help file); the designer lists none.
    std::span<const int[2]> helpTopics;
    // 360-degree panoramas among the render-to-file sizes and image types.
    bool panoramas;
    // The wizards make photo objects: user models are photo accessories and photo lights (two
    // kinds, no plants, no wall mounts), imported pictures are of the five photo types.
    bool photoWizards;
    // The icon column a class without an icon of its own shows in panel titles and type lists;
    // -1: none.
    int noIconColumn;
    // The design's plants are photo plants: the growth dialog collects those and, as pictures
    // need no rebuilding, ends without the rebuild of every plant.
    bool photoPlants;
};

// The help topic this program answers for a topic of the 3D program's tools and panels.
int EditionHelpTopic(int designerTopic);
// The topic of F1 when neither the tool nor a property panel names one.
int GeneralHelpTopic(size_t designObjects);

const Edition& TheEdition();
