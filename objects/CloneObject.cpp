#include "objects/CloneObject.h"
#include "document/PersistStream.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"

#include <map>

Object* CloneObject(const Object* object)
{
    if (!object)
        return nullptr;
    Control* control = ObjectTable::CreateControl(object->ClassId());
    if (!control || !control->IsObject()) {
        ObjectTable::DestroyControl(control);
        return nullptr;
    }
    auto* copy = static_cast<Object*>(control);
    PersistStream out;
    // Save is not const for objects that finish their state while writing.
    const_cast<Object*>(object)->Save(out);
    PersistStream in(out.Text());
    copy->Load(in);
    // Read as a design of one object: the copy is the only object read, so a link to anything
    // else (a group that does not list the copy, a host left behind) becomes none.
    const std::map<ObjectHandle, Control*> created{{object->Handle(), copy}};
    copy->ResolveLinks(created);
    if (!copy->IsValid()) {
        ObjectTable::DestroyControl(copy);
        return nullptr;
    }
    return copy;
}
