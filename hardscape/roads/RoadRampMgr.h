#pragma once

#include "hardscape/roads/CurbRampMgrBase.h"

// The adapter a road embeds: its ramps reach the road's sidewalks through it.
class RoadRampMgr : public CurbRampMgrBase
{
public:
    void SetHost(Object* host) override { m_host = host; }
    float GetCurbOffset() const override;
    float GetHeight() const override;
    void PickChildren(PickQuery& query) override;
};
