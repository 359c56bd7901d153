// Makes the thumbnails of the library's shipped items with the program's own thumbnail makers, so
// that a browser opened for the first time reads them instead of rendering them (a model's render
// takes seconds on a software renderer). Started as the program starts (off screen, in a home of
// its own), it asks the thumbnail manager for each item given, as the library's grid does, and
// works the queued renders off; the pictures land in the home's cache folder, and each line of
// its output names an item and the picture made of it ("item<TAB>picture").
// Run by scripts/data/make_shipped_thumbnails.py; usage: make-shipped-thumbnails ITEM...
// (items relative to the program folder, "data\accessory\Bench.bfm").
#include "app/App.h"
#include "app/UnattendedStart.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The request of the item's kind, as the library's grid makes it; none for a kind without one.
std::unique_ptr<PreviewBitmap> RequestShippedThumbnail(const std::wstring& item)
{
    // A sky style is a picture whose thumbnail shows the sky at three hours.
    if (IsSkyStylePath(item))
        return GetStylePreview(item);
    switch (GetFileKind(item)) {
    case 0: return GetPicturePreview(item);
    case 2:
    case 14: return GetModelPreview(item);
    case 11: return GetShapePreview(item);
    case 12: return GetSymbolPreview(item);
    case 15: return GetIesPreview(item);
    default: return nullptr;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-shipped-thumbnails ITEM...\n");
        return 2;
    }
    if (!StartUnattended())
        return 1;
    std::vector<std::wstring> items;
    std::vector<std::unique_ptr<PreviewBitmap>> held;
    for (int i = 1; i < argc; ++i) {
        items.push_back(Utf8ToWide(argv[i]));
        held.push_back(RequestShippedThumbnail(items.back()));
    }
    // The renders are made a piece at a time, with a rest after each piece.
    PreviewMgr& manager = PreviewMgr::Get();
    while (manager.HasPending())
        if (!manager.MakePending(PreviewMgr::kSliceMs))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool all = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::filesystem::path made = NativePath(ThumbnailWritePath(GetPreviewImagePath(items[i])));
        std::error_code error;
        if (!held[i] || held[i]->GetBitmap().IsNull() || made.empty() || !std::filesystem::exists(made, error)) {
            std::fprintf(stderr, "make-shipped-thumbnails: no thumbnail of %s\n", argv[i + 1]);
            all = false;
            continue;
        }
        std::printf("%s\t%s\n", argv[i + 1], made.c_str());
    }
    held.clear();
    App::RequestClose();
    const int closed = App::Run();
    return all && closed == 0 ? 0 : 1;
}
