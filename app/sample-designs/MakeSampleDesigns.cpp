// Writes the sample designs that the program copies into the user's "Sample Landscapes" folder,
// with the program's own writer: started as the program starts (off screen, in a home of its
// own), each design is made of objects as the tools make them and saved as a user saves it.
// Built twice, once a program: make-sample-designs writes the 3D program's samples and
// make-sample-photo-designs, the photo program's build of it, the photo program's.
// Run by scripts/data/make_sample_designs.py; usage: make-sample-designs OUTPUT-FOLDER.
#include "app/App.h"
#include "app/UnattendedStart.h"
#include "core/Edition.h"
#include "core/TextConv.h"
#include "core/Vec3.h"
#include "document/Scene.h"
#include "hardscape/regions/Region.h"
#include "plants/Plant.h"
#include "settings/Settings.h"
#include "zezav/ZezavLight.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A square planting bed of the default mulch, 40 feet across, with a maple and two boxwoods of
// the program's plant data.
bool WriteFrontGarden(Scene& scene, const std::wstring& path)
{
    scene.NewDesign();
    Region::InitDefaultProps();
    auto* bed = static_cast<Region*>(App::CreateControl(Region::kClassId));
    if (!bed)
        return false;
    const std::vector<Vec3> corners{{-240, 0, -240}, {240, 0, -240}, {240, 0, 240}, {-240, 0, 240}};
    bed->InitFromOutline(corners, std::vector<int>(corners.size(), 0), &Region::DefaultProps());
    scene.AddObject(bed);
    Plant::InitDefaultProps();
    const struct
    {
        const wchar_t* model;
        Vec3 at;
    } plants[] = {{L"data\\plant\\Maple.bfm", {-120, 0, -120}},
                  {L"data\\shrub\\Boxwood.bfm", {120, 0, -60}},
                  {L"data\\shrub\\Boxwood.bfm", {0, 0, 140}}};
    for (const auto& p : plants) {
        auto* plant = static_cast<Plant*>(App::CreateControl(Plant::kClassId));
        if (!plant)
            return false;
        plant->Setup(p.model, p.at, 0, 0);
        scene.AddObject(plant);
    }
    for (int i = 0; i < 20; ++i)
        App::Frame();
    return scene.Save(path, false, false, false, false);
}

// The default photograph at night with three landscape lights on its lawn: the default
// spotlight post, a glow lamp and a glass block lamp, which glows about its middle, its glass.
bool WriteNightLights(Scene& scene, const std::wstring& path)
{
    scene.NewDesign();
    ZezavLight::InitDefaultProps();
    const struct
    {
        const wchar_t* model;
        Vec3 at;
    } lights[] = {{ZezavLight::kDefaultModel, {75, 0, 30}},
                  {L"data\\light\\Garden Light19.bfm", {150, 0, 20}},
                  {L"data\\light\\Garden Light20.bfm", {225, 0, 30}}};
    for (const auto& l : lights) {
        auto* light = static_cast<ZezavLight*>(App::CreateControl(ZezavLight::kClassId));
        if (!light)
            return false;
        light->Setup(l.at);
        light->LoadModel(l.model);
        scene.AddObject(light);
    }
    // The night set, whose landscape lights shine.
    if (Settings* settings = Settings::Current())
        settings->ZezavTimeOfDay = 1;
    for (int i = 0; i < 20; ++i)
        App::Frame();
    return scene.Save(path, false, false, false, false);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-designs OUTPUT-FOLDER\n");
        return 2;
    }
    if (!StartUnattended())
        return 1;
    Scene* scene = App::GetScene();
    std::wstring folder = Utf8ToWide(argv[1]);
    if (!folder.empty() && folder.back() != L'/')
        folder += L'/';
    const bool written = scene && (TheEdition().backPicture ? WriteNightLights(*scene, folder + L"Night Lights.swh")
                                                            : WriteFrontGarden(*scene, folder + L"Front Garden.swd"));
    if (!written)
        std::fprintf(stderr, "make-sample-designs: a design could not be written\n");
    App::RequestClose();
    const int closed = App::Run();
    return written && closed == 0 ? 0 : 1;
}
