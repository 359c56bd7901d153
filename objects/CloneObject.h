#pragma once

class Object;

// A new object of the same class with a new handle and the same saved properties (written and
// read back as in a design of that one object, so its links to other objects become none); not
// in the design, unselected. Null for null and for a copy that is no valid object on its own.
Object* CloneObject(const Object* object);
