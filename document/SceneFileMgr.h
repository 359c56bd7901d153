#pragma once

// The custom-data package of the open design.
#include "document/DataFileMgr.h"

class SceneFileMgr : public DataFileMgr
{
public:
    bool IsSceneData() override { return true; }
};
