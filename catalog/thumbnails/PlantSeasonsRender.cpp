#include "catalog/thumbnails/PlantSeasonsRender.h"

#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"
#include "plants/HDTreeBuilder.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <system_error>

namespace {
// Summer first: the cell a preview window shows.
constexpr uint32_t kSeasons[4] = {4, 8, 1, 2};
// The age, in months, every season's tree is shown at.
constexpr float kAge = 360.0f;
} // namespace

PlantSeasonsRender::PlantSeasonsRender(const std::wstring& path) : m_path(path)
{
    m_picture = std::make_unique<texkit::ScratchImage>();
    if (!m_picture->Initialize2D(texkit::kR8G8B8A8, 4 * kCell, kCell, 1, 1)) {
        m_picture.reset();
        m_season = 4;
        return;
    }
    const texkit::Image& out = m_picture->GetImages()[0];
    // A season that fails to render leaves a clear cell, never what the memory held.
    for (uint32_t y = 0; y < out.height; ++y)
        std::fill_n(out.pixels + size_t(y) * out.rowPitch, size_t(out.width) * 4, uint8_t(0));
}

PlantSeasonsRender::~PlantSeasonsRender()
{
    // The render draws the instance's model: it goes first.
    m_render.reset();
    m_instance.reset();
    // A growth under way owns its builder: it ends before the render does.
    if (m_growth.valid())
        m_growth.wait();
}

bool PlantSeasonsRender::BeginGrowth()
{
    PlantModelEntry* entry = PlantModelDb::Instance().Get(m_path);
    if (!entry || entry->info.Kind != 14)
        return false;
    const int age = HdtAgeStep(RoundAge(kAge));
    const int variantAge = HDTreeVariantAge(age);
    const uint32_t seasons = kSeasons[m_season];
    // A variant the plant made before is copied, and one in the tree cache read: nothing grows.
    for (const auto& style : entry->styles)
        if (style->age == variantAge && style->seasons == seasons)
            return false;
    std::unique_ptr<HDTreeBuilder> builder = MakeHDTreeVariantBuilder(entry->info.Path, age, seasons);
    if (!builder || builder->HasCache(variantAge))
        return false;
    builder->PrepareToGrow();
    try {
        m_growth = std::async(std::launch::async, [grown = std::move(builder)]() mutable {
            grown->Grow();
            return std::move(grown);
        });
    } catch (const std::system_error&) {
        return false; // no thread to be had: the tree grows here, as the instance is made
    }
    m_growthPath = entry->info.Path;
    m_growthAge = age;
    return true;
}

bool PlantSeasonsRender::Step(int budgetMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(budgetMs);
    bool worked = false;
    while (m_season < 4) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (worked && left <= 0)
            return false;
        worked = true;
        if (!m_render) {
            if (!m_growthAsked) {
                m_growthAsked = true;
                if (BeginGrowth())
                    continue;
            }
            if (m_growth.valid()) {
                // Within its budget the piece waits for the growth; a piece between frames has
                // none to spare and leaves the window its turn.
                const auto wait = std::chrono::milliseconds(budgetMs == INT_MAX ? left : 0);
                if (m_growth.wait_for(wait) != std::future_status::ready)
                    return false;
                OfferGrownHDTree(m_growthPath, m_growthAge, kSeasons[m_season], m_growth.get());
            }
            m_instance = std::make_unique<PlantInstance>(m_path, kAge, kSeasons[m_season]);
            OfferGrownHDTree(std::wstring(), 0, 0, nullptr);
            m_growthAsked = false;
            Model* model = m_instance->GetModel();
            m_render = std::make_unique<ModelThumbnailRender>();
            if (!model || !m_render->Begin(m_path, model, 0.2f, 800, kCell, 2, 32))
                EndSeason();
            // The tree's model and the render's set-up are a piece of their own: the render's
            // first piece (a compile on a software renderer) comes close to the window's limit.
            if (budgetMs != INT_MAX)
                return false;
            continue;
        }
        if (m_render->Step(int(std::max<long long>(left, 0))))
            EndSeason();
    }
    return true;
}

void PlantSeasonsRender::EndSeason()
{
    const std::unique_ptr<texkit::ScratchImage> cell = m_render->Finish();
    m_render.reset();
    m_instance.reset();
    const int i = m_season++;
    texkit::ScratchImage rgba;
    if (!cell || !cell->GetImages() || !texkit::Convert(*cell, texkit::kR8G8B8A8, 0, 0.5f, rgba))
        return;
    const texkit::Image* from = rgba.GetImage(0, 0);
    texkit::ScratchImage sized;
    if (from && (int(from->width) != kCell || int(from->height) != kCell)) {
        if (!texkit::Resize(*from, kCell, kCell, texkit::kFilterTriangle, sized))
            return;
        from = sized.GetImage(0, 0);
    }
    if (!from || !from->pixels)
        return;
    const texkit::Image& out = m_picture->GetImages()[0];
    for (int y = 0; y < kCell; ++y)
        std::copy_n(from->pixels + size_t(y) * from->rowPitch, size_t(kCell) * 4,
                    out.pixels + size_t(y) * out.rowPitch + size_t(i * kCell) * 4);
}

std::unique_ptr<texkit::ScratchImage> PlantSeasonsRender::Finish()
{
    return m_season >= 4 ? std::move(m_picture) : nullptr;
}
