#pragma once

class Object;

// A new object of the same class with a new handle and the same saved properties (written and
// read back as in a design); not in the design, unselected. Null for null.
Object* CloneObject(const Object* object);
