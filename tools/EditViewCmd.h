#pragma once

#include "document/Cmd.h"
#include "tools/EditViewTool.h"

class Object;

// One settled change of a viewpoint. The changes of one activation of the view editing tool
// merge into one undo step.
class EditViewCmd : public Cmd
{
public:
    EditViewCmd(Scene* scene, Object* object, int index, const EditViewTool::Viewpoint& before,
                const EditViewTool::Viewpoint& after, int editSerial);
    void Do() override;
    void Undo() override;
    bool MergeWith(Cmd* next) override;

    const EditViewTool::Viewpoint& After() const { return m_new; }

private:
    Object* m_object;
    int m_index;
    EditViewTool::Viewpoint m_old, m_new;
    int m_editSerial;
};
