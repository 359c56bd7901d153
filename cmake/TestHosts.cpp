// Every test, benchmark and fuzz target of the shared code starts with each layer's fake host
// set, as a program starts with its own: a layer asking its host finds neutral answers. A test
// of a program's start-up sets that program's host over them.
#include "core/Log.h"
#include "platform/gpu/GpuDevice.h"
#include "core/tests/FakeCoreHost.h"
#include "document/tests/FakeDocumentHost.h"
#include "objects/tests/FakeDesignHost.h"
#include "plants/tests/FakePlantHost.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/tests/FakeSettingsHost.h"
#include "shape/tests/FakeShapeHost.h"
#include "tools/tests/FakeToolHost.h"
#include "ui/tests/FakeUiHost.h"
#include "walkthrough/tests/FakeWalkthroughHost.h"

namespace {

struct TestHosts
{
    FakeCoreHost core;
    FakeDesignHost design;
    FakeDocumentHost document;
    FakePlantHost plants;
    FakeRenderHost render;
    FakeSettingsHost settings;
    FakeShapeHost shape;
    FakeToolHost tools;
    FakeUiHost ui;
    FakeWalkthroughHost walkthrough;

    TestHosts()
    {
        HostSlot<CoreHost>::Exchange(&core);
        HostSlot<DesignHost>::Exchange(&design);
        HostSlot<DocumentHost>::Exchange(&document);
        HostSlot<PlantHost>::Exchange(&plants);
        HostSlot<RenderHost>::Exchange(&render);
        HostSlot<SettingsHost>::Exchange(&settings);
        HostSlot<ShapeHost>::Exchange(&shape);
        HostSlot<ToolHost>::Exchange(&tools);
        HostSlot<UiHost>::Exchange(&ui);
        HostSlot<WalkthroughHost>::Exchange(&walkthrough);
        // The graphics layer's own lines reach the log, as the program routes them.
        gpu::SetLogSink([](const char* line) { Log("%s", line); });
    }
};

// Made before main, so that a test's own static set-up finds them too.
TestHosts g_testHosts;

} // namespace
