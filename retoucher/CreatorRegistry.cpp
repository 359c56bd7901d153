/*
 * Keeps the factories for control classes, passes input to a list of listeners and delivers queued
 * messages. The first call of CreatorRegistry::Get builds the registry and registers the classes;
 * each class's id is its index in the list and is written both to its creator and to the static
 * ClassId of the class. The tool command table reads those statics, so it gives useful ids only
 * after registration. Searches start at index 1, which leaves 0 free to mean no class.
 */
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

#include <cwchar>

namespace retoucher {

template <class T, bool Makes>
class ClassCreator final : public ControlCreator
{
public:
    explicit ClassCreator(const wchar_t* name) : m_name(name) {}

    std::unique_ptr<Control> Create(ObjectHandle handle) override
    {
        // The branch not taken is discarded at compile time, so a class that cannot be constructed
        // from a handle, or is abstract, can still be registered with Makes false.
        if constexpr (Makes)
            return std::make_unique<T>(handle);
        else
            return nullptr;
    }
    int GetClassId() const override { return m_id; }
    const std::wstring& GetClassName() const override { return m_name; }

    void SetId(int id)
    {
        m_id = id;
        // Each registered class needs a ClassId of its own. An inherited one would be the base's
        // variable, and whichever of the two registered last would overwrite the other's id.
        T::ClassId = id;
    }

private:
    std::wstring m_name;
    int m_id = 0;
};

namespace {

template <class Creator>
void AddCreator(CreatorRegistry& registry, const wchar_t* name)
{
    auto creator = std::make_unique<Creator>(name);
    // The pointer is taken before ownership moves to the registry. It stays good because the list
    // holds owning pointers, and its growth does not move the creator itself.
    Creator* made = creator.get();
    made->SetId(registry.Register(std::move(creator)));
}

// The command that makes each tool current.
struct ToolCommand
{
    int command;
    // A pointer and not a value, because ids are handed out at run time and a copy made at
    // start-up could still hold 0.
    const int* classId;
};
const ToolCommand kToolCommands[] = {
    {1009, &SelectRectTool::ClassId},    {1005, &SelectEllipseTool::ClassId}, {1008, &SelectPolyTool::ClassId},
    {1006, &SelectFreehandTool::ClassId}, {1049, &SelectSimilarTool::ClassId}, {1021, &DrawTool::ClassId},
    {1023, &EraseTool::ClassId},         {1025, &FillTool::ClassId},          {1019, &CloneTool::ClassId},
    {1032, &PanTool::ClassId},           {1033, &ZoomTool::ClassId},          {1035, &ZoomRectTool::ClassId},
};

} // namespace

// Gives 0 for a command that selects no tool; 1019 gives the id of CloneTool.
int ToolClassOfCommand(int command)
{
    for (const ToolCommand& entry : kToolCommands)
        if (entry.command == command)
            return *entry.classId;
    return 0;
}

CreatorRegistry& CreatorRegistry::Get()
{
    // Built once on first use and never deleted, so it can still be used while other static
    // objects are destroyed. The registration gets the new object directly, since calling Get from
    // inside this initialiser would enter it again.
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
    // The id is the index of the entry just added: with three entries already there, the new one
    // gets 3. Entries must therefore not be removed or reordered later.
    return int(m_creators.size()) - 1;
}

std::unique_ptr<Control> CreatorRegistry::CreateControl(int classId, ObjectHandle handle)
{
    for (size_t i = 1; i < m_creators.size(); ++i)
        if (m_creators[i] && m_creators[i]->GetClassId() == classId)
            return m_creators[i]->Create(handle);
    wchar_t text[64];
    // The longest int takes 11 characters, so the text stays well below 64.
    std::swprintf(text, 64, L"Control class %d not found", classId);
    // No return follows, so this call must not come back.
    FatalError(text);
}

// Runs in registration order, and reaches only the classes registered before the call.
void CreatorRegistry::InitClasses()
{
    for (size_t i = 1; i < m_creators.size(); ++i)
        if (m_creators[i])
            m_creators[i]->InitClass();
}

// Unlike CreateControl, an unknown id is an ordinary answer here and gives null.
const ControlCreator* CreatorRegistry::Find(int classId) const
{
    for (size_t i = 1; i < m_creators.size(); ++i)
        if (m_creators[i] && m_creators[i]->GetClassId() == classId)
            return m_creators[i].get();
    return nullptr;
}

void RegisterControlClasses(CreatorRegistry& registry)
{
    // The one list of the picture editor's control classes; a class id is its place here.
    // Control's creator makes nothing: the class is only the others' base.
    AddCreator<ClassCreator<Control, false>>(registry, L"Control");
    // Adding or moving a line shifts the ids of the classes after it, so code should compare with
    // ClassId and never with a stored number. A base may come after its derived classes, as Tool
    // does, because registration does not look at inheritance.
    AddCreator<CreatorScene>(registry, L"Scene");
    AddCreator<CreatorSelectSimilarTool>(registry, L"SelectSimilarTool");
    AddCreator<CreatorView>(registry, L"View");
    AddCreator<CreatorCloneTool>(registry, L"CloneTool");
    AddCreator<CreatorDrawTool>(registry, L"DrawTool");
    AddCreator<CreatorEraseTool>(registry, L"EraseTool");
    AddCreator<CreatorFillTool>(registry, L"FillTool");
    AddCreator<CreatorPanTool>(registry, L"PanTool");
    AddCreator<CreatorPasteTool>(registry, L"PasteTool");
    AddCreator<CreatorSelectEllipseTool>(registry, L"SelectEllipseTool");
    AddCreator<CreatorSelectFreehandTool>(registry, L"SelectFreehandTool");
    AddCreator<CreatorSelectPolyTool>(registry, L"SelectPolyTool");
    AddCreator<CreatorSelectRectTool>(registry, L"SelectRectTool");
    AddCreator<CreatorSelectTool>(registry, L"SelectTool");
    AddCreator<CreatorTool>(registry, L"Tool");
    AddCreator<CreatorZoomRectTool>(registry, L"ZoomRectTool");
    AddCreator<CreatorZoomTool>(registry, L"ZoomTool");
}

// List order is priority: the first listener that answers true ends the round, and those after it
// are not asked. Null entries are skipped, and false means that nobody consumed the input.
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
// Activation follows the same rule as input, so a listener that answers true keeps the news from
// those behind it.
bool ListenerList::OnAppActivate() { return Dispatch([](Control& c) { return c.OnAppActivate(); }); }
bool ListenerList::OnAppDeactivate() { return Dispatch([](Control& c) { return c.OnAppDeactivate(); }); }

void DeliverMessages(std::deque<ControlMessage>& queue, const std::function<Control*(ObjectHandle)>& resolve)
{
    // The count is fixed on entry, so messages queued by a handler wait for the next call and two
    // controls answering each other cannot keep this loop running. With 3 waiting and 2 added
    // meanwhile, 3 are delivered and 2 remain.
    const size_t count = queue.size();
    for (size_t i = 0; i < count && i < queue.size(); ++i) {
        // A copy: a control may queue more messages while it handles this one.
        const ControlMessage message = queue[i];
        // A message whose target no longer resolves is dropped, since it is erased below with the
        // delivered ones.
        if (Control* control = resolve ? resolve(message.target) : nullptr)
            control->OnMessage(message);
    }
    // Erased only after the loop, so the indexes hold while handlers append. The smaller of the
    // two counts covers a queue that was shortened meanwhile.
    queue.erase(queue.begin(), queue.begin() + std::min(count, queue.size()));
}

} // namespace retoucher
