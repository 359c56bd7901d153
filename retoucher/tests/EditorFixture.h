#pragma once

// The editor's application object with its document and settings and no windows, for the
// tests of the document, the tools and the dialogs.
#include "retoucher/App.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/Scene.h"

#include "core/StringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace retoucher {

// An application object with its document and settings, no window.
class EditorFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StringTable::LoadProgram("retoucher"));
        CreatorRegistry::Get();
        app = std::make_unique<App>(Arguments());
        settings.Reset(nullptr);
        app->settings = &settings;
        EditorSettings::SetCurrent(&settings);
        scene = static_cast<Scene*>(app->CreateControl(Scene::ClassId));
        ASSERT_NE(scene, nullptr);
        scene->NewPicture();
    }
    // The command line's words after the program's name.
    virtual std::vector<std::wstring> Arguments() const { return {}; }
    void TearDown() override
    {
        app.reset();
        StringTable::LoadProgram("designer");
    }
    // A picture of the size filled with the COLORREF.
    static std::unique_ptr<Image> Filled(int w, int h, uint32_t color)
    {
        auto image = std::make_unique<Image>();
        EXPECT_TRUE(image->Create(w, h));
        image->Fill(color);
        return image;
    }

    EditorSettings settings;
    std::unique_ptr<App> app;
    Scene* scene = nullptr;
};

} // namespace retoucher
