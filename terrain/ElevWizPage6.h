#pragma once

// The wizard's last page: Finish imports the chosen file as contour lines.
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <vector>

class DwgDrawing;
class DwgLayerArray;
class ElevWizPage2;
class ElevWizPage3;
class ElevWizPage5;
class Object;
struct QLevelData;

class ElevWizPage6 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9955;

    ElevWizPage6();

    // Makes the contour lines and adds them (and a larger lot when asked) as one undoable step;
    // false keeps the wizard open.
    bool Import();
    // Contour lines of the import points, placed on the lot; always true.
    bool ImportPoints(std::vector<Object*>& objects, QLevelData& qlevel);
    // Contour lines of the drawing's lines on the listed layers, turned to the compass when asked
    // and placed on the lot; false when the drawing gave none.
    bool ImportDrawing(DwgDrawing& drawing, const DwgLayerArray& layers, std::vector<Object*>& objects);

    // The lot the import uses.
    float lotWidth = 0.0f, lotLength = 0.0f;
    // The pages read at Finish; the frame's second, third and fifth pages when not set.
    ElevWizPage2* filePage = nullptr;
    ElevWizPage3* layersPage = nullptr;
    ElevWizPage5* unitsPage = nullptr;

    bool OnWizardFinish() override { return Import(); }
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    ElevWizPage2* FilePage() const;
    ElevWizPage3* LayersPage() const;
    ElevWizPage5* UnitsPage() const;
    // The drawing of the file page loaded afresh with the chosen layers and units; false when it
    // no longer opens or gives no contour line.
    bool ImportChosenDrawing(std::vector<Object*>& objects);

    Static m_heading, m_ready, m_finish, m_text;
};
