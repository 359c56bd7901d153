#pragma once

// The wizard's last page: Finish imports the chosen file as contour lines.
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <vector>

class ElevWizPage2;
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
    // Drawings are not read yet: false.
    bool ImportDrawing(std::vector<Object*>& objects);

    // The lot the import uses.
    float lotWidth = 0.0f, lotLength = 0.0f;
    // The pages read at Finish; the frame's second and fifth pages when not set.
    ElevWizPage2* filePage = nullptr;
    ElevWizPage5* unitsPage = nullptr;

    bool OnWizardFinish() override { return Import(); }
    void OnSetActive() override;

protected:
    bool OnInitDialog() override;

private:
    ElevWizPage2* FilePage() const;
    ElevWizPage5* UnitsPage() const;

    Static m_heading, m_ready, m_finish, m_text;
};
