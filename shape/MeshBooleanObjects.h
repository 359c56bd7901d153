#pragma once

class Object;
enum class SolidBooleanOp;

// Whether the object may take part in a solid boolean as the first or second operand.
bool CanBeSolidOperand(const Object* object, SolidBooleanOp op, bool isFirst);

// Replaces two objects by one custom model of the boolean of their solids, in one undoable
// command named by commandId. keep (Ctrl held) keeps the second operand, and for an
// intersection both. False when an operand was refused; nothing is done then.
bool MeshBooleanObjects(Object* first, Object* second, SolidBooleanOp op, int commandId, bool keep);
