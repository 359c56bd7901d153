#pragma once

#include "hardscape/roads/CurbRampMgrBase.h"

// The adapter a sidewalk or a curb embeds.
class CurbRampMgr : public CurbRampMgrBase
{
public:
    void SetHost(Object* host) override { m_host = host; }
    float GetCurbOffset() const override;
    float GetHeight() const override;
    bool IsFlipped(bool first, bool second) const override;
};
