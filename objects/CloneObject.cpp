#include "objects/CloneObject.h"
#include "document/PersistStream.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"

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
    return copy;
}
