// Object keys in designs.
#include "objects/Object.h"

void Object::Save(PersistStream& /*stream*/) {}
void Object::Load(PersistStream& /*stream*/) {}
