#pragma once

// One page of a wizard: a child dialog of the WizardDialog frame, made the first time it is
// shown and kept until the frame goes, so that it keeps its values when the user goes back and
// forth. A page is no open dialog of its own (the frame is).
#include "platform/window/Dialog.h"

class WizardDialog;

class WizardPage : public Dialog
{
public:
    static constexpr int kHeadingId = 3348;

    // pageId names the page (the template id) when another page jumps to it.
    WizardPage(int pageId, int width, int height);
    ~WizardPage() override;

    // Makes the page window in the frame; false when it cannot be made.
    virtual bool Create(int templateId, WizardDialog* parent);
    // The heading (control 3348) in the wizard's title font, as tall as its text.
    virtual bool InitHeading();
    // Leaving the page (Back, Next, or Finish pressed on it) and showing it: by default the
    // page's own hooks, where pages store their controls and set the frame's caption.
    virtual void OnKillActive() { OnLeave(); }
    virtual void OnSetActive() { OnShow(); }
    virtual void OnLeave() {}
    virtual void OnShow() {}
    virtual bool OnQueryCancel() { return true; }
    // -1 stays, 0 goes to the neighbour in the list, another value to the page with that id.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    virtual bool OnWizardFinish() { return true; }
    // Reads the controls; pages enable the frame's Next button for their state here.
    virtual void UpdateWizardButtons() { UpdateData(true); }

    WizardDialog* wizard = nullptr;
    uint8_t created = 0;
    uint8_t active = 0;
    int pageId = 0;

protected:
    bool OnInitDialog() override;
    // A page never ends itself.
    void OnOK() override {}
    void OnCancel() override {}
    // The page's ground is the theme's dialog colour, as its texts' is: it is no BaseDialog, and
    // in the dark scheme the plain window's white stood between the texts.
    Color BackgroundColor() const override;
};
