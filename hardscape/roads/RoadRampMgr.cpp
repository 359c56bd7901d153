/*
 * Answers a ramp manager's size and pick requests from the road set as its host; without a host,
 * sizes are zero and nothing is picked.
 */
#include "hardscape/roads/RoadRampMgr.h"

#include "hardscape/roads/Road.h"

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
