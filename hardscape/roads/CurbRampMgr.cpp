#include "hardscape/roads/CurbRampMgr.h"

#include "hardscape/roads/Road.h"
#include "hardscape/roads/Sidewalk.h"

// The ramps and their cuts come with the curb ramp object; until then a host carries none.
void CurbRampMgrBase::CollectRampSpans(std::vector<RampSpan>& spans) const { spans.clear(); }
void CurbRampMgrBase::CollectRamps(std::vector<Object*>& /*list*/) const {}
void CurbRampMgrBase::MarkRampsChanged() const {}
void CurbRampMgrBase::InvalidateRampEdges() const {}
void CurbRampMgrBase::CopyRampsToSidewalk(Sidewalk& /*sidewalk*/, std::vector<Object*>& /*copies*/) const {}

float CurbRampMgr::GetCurbOffset() const { return m_host ? static_cast<const Sidewalk*>(m_host)->StripWidth : 0.0f; }
float CurbRampMgr::GetHeight() const { return m_host ? static_cast<const Sidewalk*>(m_host)->Height : 0.0f; }
bool CurbRampMgr::IsFlipped(bool, bool) const
{
    return m_host && static_cast<const Sidewalk*>(m_host)->SwitchSides;
}

float RoadRampMgr::GetCurbOffset() const
{
    if (!m_host)
        return 0.0f;
    const auto* road = static_cast<const Road*>(m_host);
    return road->SidewalkWidth + (road->CurbType != 0 ? road->CurbWidth : 0.0f);
}
float RoadRampMgr::GetHeight() const { return m_host ? static_cast<const Road*>(m_host)->SidewalkHeight : 0.0f; }
void RoadRampMgr::PickChildren(PickQuery& query)
{
    if (m_host)
        static_cast<Road*>(m_host)->PickSidewalks(query);
}
