#include "retoucher/CreatorRegistry.h"

#include "retoucher/CloneTool.h"
#include "retoucher/DrawTool.h"
#include "retoucher/EraseTool.h"
#include "retoucher/FatalError.h"
#include "retoucher/FillTool.h"
#include "retoucher/PanTool.h"
#include "retoucher/ZoomTool.h"
#include "retoucher/Image.h"
#include "retoucher/PasteTool.h"
#include "retoucher/Scene.h"
#include "retoucher/SelectPolyTool.h"
#include "retoucher/SelectRectTool.h"
#include "retoucher/SelectSimilarTool.h"
#include "retoucher/View.h"
#include "retoucher/ZoomRectTool.h"

#include <array>
#include <cwchar>

namespace retoucher {

namespace {

// The creator of one class: its name, the static its id is written to, and the maker of its
// controls (none for Control itself, and none yet for a class whose code is not in the
// library, so that the ids keep their places).
class NamedCreator : public ControlCreator
{
public:
    using Make = std::unique_ptr<Control> (*)(ObjectHandle);

    NamedCreator(const wchar_t* name, int* idSlot, Make make) : m_name(name), m_idSlot(idSlot), m_make(make) {}

    std::unique_ptr<Control> Create(ObjectHandle handle) override { return m_make ? m_make(handle) : nullptr; }
    int GetClassId() const override { return m_id; }
    const std::wstring& GetClassName() const override { return m_name; }

    void SetId(int id)
    {
        m_id = id;
        if (m_idSlot)
            *m_idSlot = id;
    }

private:
    std::wstring m_name;
    int* m_idSlot;
    Make m_make;
    int m_id = 0;
};

template <class T>
std::unique_ptr<Control> Make(ObjectHandle handle)
{
    return std::make_unique<T>(handle);
}

struct ClassEntry
{
    const wchar_t* name;
    int* idSlot;
    NamedCreator::Make make;
};

// The one list of the picture editor's control classes; a class id is its place here.
const std::array<ClassEntry, 18> kClasses = {{
    {L"Control", &Control::ClassId, nullptr},
    {L"Scene", &Scene::ClassId, &Make<Scene>},
    {L"SelectSimilarTool", &SelectSimilarTool::ClassId, &Make<SelectSimilarTool>},
    {L"View", &View::ClassId, &Make<View>},
    {L"CloneTool", &CloneTool::ClassId, &Make<CloneTool>},
    {L"DrawTool", &DrawTool::ClassId, &Make<DrawTool>},
    {L"EraseTool", &EraseTool::ClassId, &Make<EraseTool>},
    {L"FillTool", &FillTool::ClassId, &Make<FillTool>},
    {L"PanTool", &PanTool::ClassId, &Make<PanTool>},
    {L"PasteTool", &PasteTool::ClassId, &Make<PasteTool>},
    {L"SelectEllipseTool", &SelectEllipseTool::ClassId, &Make<SelectEllipseTool>},
    {L"SelectFreehandTool", &SelectFreehandTool::ClassId, &Make<SelectFreehandTool>},
    {L"SelectPolyTool", &SelectPolyTool::ClassId, &Make<SelectPolyTool>},
    {L"SelectRectTool", &SelectRectTool::ClassId, &Make<SelectRectTool>},
    {L"SelectTool", &SelectTool::ClassId, nullptr},
    {L"Tool", &Tool::ClassId, nullptr},
    {L"ZoomRectTool", &ZoomRectTool::ClassId, &Make<ZoomRectTool>},
    {L"ZoomTool", &ZoomTool::ClassId, &Make<ZoomTool>},
}};

// The command that makes each tool current.
struct ToolCommand
{
    int command;
    const int* classId;
};
const ToolCommand kToolCommands[] = {
    {1009, &SelectRectTool::ClassId},    {1005, &SelectEllipseTool::ClassId}, {1008, &SelectPolyTool::ClassId},
    {1006, &SelectFreehandTool::ClassId}, {1049, &SelectSimilarTool::ClassId}, {1021, &DrawTool::ClassId},
    {1023, &EraseTool::ClassId},         {1025, &FillTool::ClassId},          {1019, &CloneTool::ClassId},
    {1032, &PanTool::ClassId},           {1033, &ZoomTool::ClassId},          {1035, &ZoomRectTool::ClassId},
};

} // namespace

int ToolClassOfCommand(int command)
{
    for (const ToolCommand& entry : kToolCommands)
        if (entry.command == command)
            return *entry.classId;
    return 0;
}

CreatorRegistry& CreatorRegistry::Get()
{
    static CreatorRegistry* registry = [] {
        auto* r = new CreatorRegistry;
        RegisterControlClasses(*r);
        return r;
    }();
    return *registry;
}

int CreatorRegistry::Register(std::unique_ptr<ControlCreator> creator)
{
    m_creators.push_back(std::move(creator));
    return int(m_creators.size()) - 1;
}

std::unique_ptr<Control> CreatorRegistry::CreateControl(int classId, ObjectHandle handle)
{
    for (size_t i = 1; i < m_creators.size(); ++i)
        if (m_creators[i] && m_creators[i]->GetClassId() == classId)
            return m_creators[i]->Create(handle);
    wchar_t text[64];
    std::swprintf(text, 64, L"Control class %d not found", classId);
    FatalError(text);
}

void CreatorRegistry::InitClasses()
{
    for (size_t i = 1; i < m_creators.size(); ++i)
        if (m_creators[i])
            m_creators[i]->InitClass();
}

const ControlCreator* CreatorRegistry::Find(int classId) const
{
    for (size_t i = 1; i < m_creators.size(); ++i)
        if (m_creators[i] && m_creators[i]->GetClassId() == classId)
            return m_creators[i].get();
    return nullptr;
}

void RegisterControlClasses(CreatorRegistry& registry)
{
    for (const ClassEntry& entry : kClasses) {
        auto creator = std::make_unique<NamedCreator>(entry.name, entry.idSlot, entry.make);
        NamedCreator* made = creator.get();
        made->SetId(registry.Register(std::move(creator)));
    }
}

template <class Call>
bool ListenerList::Dispatch(Call call)
{
    for (Control* listener : m_listeners)
        if (listener && call(*listener))
            return true;
    return false;
}

bool ListenerList::OnLButtonDown(Point p) { return Dispatch([&](Control& c) { return c.OnLButtonDown(p); }); }
bool ListenerList::OnLButtonUp(Point p) { return Dispatch([&](Control& c) { return c.OnLButtonUp(p); }); }
bool ListenerList::OnLButtonDblClk(Point p) { return Dispatch([&](Control& c) { return c.OnLButtonDblClk(p); }); }
bool ListenerList::OnMButtonDown(Point p) { return Dispatch([&](Control& c) { return c.OnMButtonDown(p); }); }
bool ListenerList::OnMButtonUp(Point p) { return Dispatch([&](Control& c) { return c.OnMButtonUp(p); }); }
bool ListenerList::OnRButtonDown(Point p) { return Dispatch([&](Control& c) { return c.OnRButtonDown(p); }); }
bool ListenerList::OnRButtonUp(Point p) { return Dispatch([&](Control& c) { return c.OnRButtonUp(p); }); }
bool ListenerList::OnMouseWheel(int d) { return Dispatch([&](Control& c) { return c.OnMouseWheel(d); }); }
bool ListenerList::OnMouseMove(Point p) { return Dispatch([&](Control& c) { return c.OnMouseMove(p); }); }
bool ListenerList::OnKeyDown(int key) { return Dispatch([&](Control& c) { return c.OnKeyDown(key); }); }
bool ListenerList::OnKeyUp(int key) { return Dispatch([&](Control& c) { return c.OnKeyUp(key); }); }
bool ListenerList::OnAppActivate() { return Dispatch([](Control& c) { return c.OnAppActivate(); }); }
bool ListenerList::OnAppDeactivate() { return Dispatch([](Control& c) { return c.OnAppDeactivate(); }); }

void DeliverMessages(std::deque<ControlMessage>& queue, const std::function<Control*(ObjectHandle)>& resolve)
{
    const size_t count = queue.size();
    for (size_t i = 0; i < count && i < queue.size(); ++i) {
        // A copy: a control may queue more messages while it handles this one.
        const ControlMessage message = queue[i];
        if (Control* control = resolve ? resolve(message.target) : nullptr)
            control->OnMessage(message);
    }
    queue.erase(queue.begin(), queue.begin() + std::min(count, queue.size()));
}

} // namespace retoucher
