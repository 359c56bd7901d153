/*
 * Answers the ramp adapter's questions from the sidewalk that hosts it, and gives zero or false
 * while no host is set.
 */
#include "hardscape/roads/CurbRampMgr.h"

#include "hardscape/roads/Sidewalk.h"

float CurbRampMgr::GetCurbOffset() const { return m_host ? static_cast<const Sidewalk*>(m_host)->StripWidth : 0.0f; }
float CurbRampMgr::GetHeight() const { return m_host ? static_cast<const Sidewalk*>(m_host)->Height : 0.0f; }
bool CurbRampMgr::IsFlipped(bool, bool) const
{
    return m_host && static_cast<const Sidewalk*>(m_host)->SwitchSides;
}
