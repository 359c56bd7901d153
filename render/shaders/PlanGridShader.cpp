/*
 * Queues the plan's grid and draws it as one screen quad. Begin does the main work: it binds the
 * quad program, derives the lot size from the settings and builds the constants, noting in m_ready
 * whether they could be made. DrawItem relies on that flag and on what Begin bound.
 */
#include "render/shaders/PlanGridShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/GridParms.h"
#include "render/shaders/PlanShader.h"
#include "settings/Settings.h"
#include "render/shaders/OverlayPass.h"

int PlanGridShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Read over the screen quad's 20-byte vertices: the program needs their positions alone.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    return 1;
}

void PlanGridShader::AddGrid()
{
    ShaderItem* item = TakeItem();
    item->Renew(0, 1, PlanShader::kBackgroundKey);
    QueueItem(item);
}

void PlanGridShader::QueueGrid()
{
    if (!g_Device)
        return;
    // The cast gives null when the slot is empty or holds another kind of shader, and no grid is
    // queued then.
    if (auto* grid = dynamic_cast<PlanGridShader*>(g_Device->GetShader(kSlot)))
        grid->AddGrid();
}

void PlanGridShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    BindQuadProgram(*this, gpu::Topology::TriangleStrip);
    const SettingsValues& settings = DesignSettings();
    float width = 0, length = 0;
    ComputeLotSize(settings, width, length);
    GridParms parms;
    // Set anew by each Begin, so a failed build suppresses the grid only until the next one
    // succeeds.
    m_ready = parms.Build(settings, width, length, true) && constantBuffer;
    if (!m_ready)
        return;
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
}

void PlanGridShader::DrawItem(ShaderItem*)
{
    if (m_ready)
        g_D3DContext->Draw(4, 0);
}
