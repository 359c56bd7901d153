/*
 * Emits the shared light tool's member code for StripLight.
 */
#include "lights/AddStripLightTool.h"

#include "lights/AddLitPathToolImpl.h"
#include "lights/StripLight.h"
#include "lights/StripLightPropDlg.h"

template class AddLitPathTool<AddStripLightTool, StripLight, StripLightPropDlg>;
