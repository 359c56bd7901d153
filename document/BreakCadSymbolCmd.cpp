#include "document/BreakCadSymbolCmd.h"
#include "core/WaitCursor.h"
#include "document/ChangeRenderPriorityCmd.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/CloneObject.h"
#include "plan/objects/CadSymbol.h"

namespace {
constexpr int kBreakSymbolName = 6595;  // "Break Symbol"
}

BreakCadSymbolCmd::BreakCadSymbolCmd(Scene* scene, const std::vector<Object*>& selected)
    : Cmd(scene, kBreakSymbolName, 0), m_selectionBefore(ToHandles(selected))
{
    WaitCursor wait;
    for (Object* o : selected) {
        if (!o || !o->IsKindOf(CadSymbol::kClassId))
            continue;
        auto* symbol = static_cast<CadSymbol*>(o);
        m_symbols.push_back(symbol->Handle());
        std::vector<Object*> copies;
        if (symbol->IsSymbolFile()) {
            for (const Object* part : symbol->GetParts())
                copies.push_back(CloneObject(part));
        } else {
            copies.push_back(CloneObject(symbol));
        }
        for (Object* copy : copies) {
            if (!copy)
                continue;
            copy->SetLayer(symbol->Layer);
            m_newObjects.push_back(copy->Handle());
        }
    }
}

BreakCadSymbolCmd::~BreakCadSymbolCmd() { DeleteObjects(m_done ? m_symbols : m_newObjects); }

void BreakCadSymbolCmd::Do()
{
    WaitCursor wait;
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    RemoveObjects(*scene, m_symbols);
    const std::vector<Object*> created = ResolveObjects(m_newObjects);
    for (Object* o : created) {
        o->SetRenderPriority(scene->GetObjectList().NextRenderPriority(0x13000000));
        scene->AddObject(o);
    }
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(created);
    // Not recorded: the order it sets is not taken back by Undo.
    ChangeRenderPriorityCmd front(CmdScene(), 0x13000000, ChangeRenderPriorityCmd::kToFront);
    front.Do();
    m_done = true;
}

void BreakCadSymbolCmd::Undo()
{
    WaitCursor wait;
    EndUndo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    AddObjects(*scene, m_symbols);
    RemoveObjects(*scene, m_newObjects);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(ResolveObjects(m_selectionBefore));
    m_done = false;
}
