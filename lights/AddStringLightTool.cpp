/*
 * Explicit instantiation emits the template's member definitions here for StringLight.
 */
#include "lights/AddStringLightTool.h"

#include "lights/AddLitPathToolImpl.h"
#include "lights/StringLight.h"
#include "lights/StringLightPropDlg.h"

template class AddLitPathTool<AddStringLightTool, StringLight, StringLightPropDlg>;
