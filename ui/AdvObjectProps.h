#pragma once

// "Advanced Object Properties": the advanced options and the plan shadow offset of every
// selected object at once, one check box per option (mixed over a selection that differs),
// enabled only where some selected object supports the option. OK makes one undoable change.
#include "document/AdvObjectPropsCmd.h"
#include "objects/ObjectHandle.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Edit.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Object;
class Scene;

class AdvObjectProps : public BaseDialog
{
public:
    using Box = AdvObjectPropsCmd::Box;
    static constexpr int kHelpTopic = 636;
    static constexpr int kOffsetEditId = 4406;
    // Dialog item of each box, in the command's box order.
    static constexpr std::array<int, AdvObjectPropsCmd::kBoxCount> kBoxIds = {
        4403, 10503, 4407, 4408, 4409, 10584, 4402, 4404, 3069, 3070, 4405, 3120};

    // The selected objects not on locked layers, groups left out.
    explicit AdvObjectProps(Scene* scene);
    // The given objects, groups left out.
    explicit AdvObjectProps(const std::vector<Object*>& objects);

    // A click on "Render in Plan view" or "Render in Perspective view": one of them stays
    // checked, and the plan box stays checked for objects only drawn in plan.
    void OnRenderInPlan();
    void OnRenderInPerspective();
    // The typed offset shown again as a length of 1 to 24 inches.
    void OnOffsetKillFocus();
    void OnOK() override;
    // The change OK would make (null when it changes nothing).
    std::unique_ptr<AdvObjectPropsCmd> MakeCommand() const;

    AdvObjectPropsCmd::Values values{};
    std::array<bool, AdvObjectPropsCmd::kBoxCount> enabled{};
    std::wstring offsetText;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    class OffsetEdit : public Edit
    {
    public:
        explicit OffsetEdit(AdvObjectProps& owner) : m_owner(owner) {}
        void OnKillFocus(Wnd* newFocus) override;

    private:
        AdvObjectProps& m_owner;
    };

    void Init(const std::vector<Object*>& objects);
    void ApplyEnabled();

    std::vector<ObjectHandle> m_objects;
    std::array<Checkbox, AdvObjectPropsCmd::kBoxCount> m_boxes;
    OffsetEdit m_offset{*this};
    Button m_ok, m_cancel, m_help;
};
