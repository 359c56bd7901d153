#pragma once

// The one place that turns a property row into its panel control, by the row's type. A group
// row (type 1) hangs under the panel; every other row under the current group (the panel when
// there is none yet). The caller adds the control to the panel and to the group. A type
// without a control ends the program ("Invalid property type %d").
class Prop;
class UIControl;

// classId: the class of the panel's objects, shown by the title row.
UIControl* CreatePropRow(UIControl* panel, UIControl* group, const Prop& prop, int classId = 0);
