#pragma once

// The photo text's panel: the plan text's.
#include "plan/objects/CadTextPropDlg.h"

class ZezavTextPropDlg : public CadTextPropDlg
{
};
