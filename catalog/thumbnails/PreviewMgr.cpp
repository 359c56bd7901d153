#include "catalog/thumbnails/PreviewMgr.h"

#include "catalog/thumbnails/ModelPreviewJob.h"
#include "catalog/thumbnails/PlanPreviewJob.h"
#include "catalog/thumbnails/ThumbnailRenderers.h"
#include "core/Bitmap.h"
#include "core/CoreHost.h"
#include "core/ImageFiles.h"
#include "core/Log.h"
#include "core/ResourceRef.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/window/InputSerial.h"
#include "render/Device.h"
#include "render/Model.h"
#include "platform/shell/KnownFolders.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexOps.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {
constexpr int kThumbnailSide = 200;
constexpr uint32_t kContainerMagic = 0x12427898u, kContainerVersion = 100;

uint64_t SteadyMs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

uint32_t WordAt(const std::string& bytes, size_t offset)
{
    uint32_t word = 0;
    if (bytes.size() >= offset + 4)
        std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}
} // namespace

// Letters A to Z fold, nothing else, as the names of the library's files always have: "Ä" and
// "ä" name two items.
bool PreviewMgr::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](wchar_t x, wchar_t y) { return fold(x) < fold(y); });
}

PreviewMgr& PreviewMgr::Get()
{
    static PreviewMgr manager;
    return manager;
}

PreviewEntry& PreviewMgr::RequestPreview(const std::wstring& name)
{
    if (const auto it = m_names.find(name); it != m_names.end())
        return *entries[size_t(it->second)];
    auto entry = std::make_unique<PreviewEntry>();
    entry->name = name;
    entry->index = int(entries.size());
    m_names.emplace(name, entry->index);
    entries.push_back(std::move(entry));
    return *entries.back();
}

void PreviewMgr::Purge()
{
    for (const auto& entry : entries)
        if (entry->holders == 0 && !entry->bitmap.IsNull())
            entry->bitmap = DrawBitmap();
}

PreviewEntry* PreviewMgr::Entry(int index)
{
    return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)].get() : nullptr;
}

PreviewBitmap::PreviewBitmap(int entry) : entryIndex(entry)
{
    if (PreviewEntry* e = PreviewMgr::Get().Entry(entryIndex))
        ++e->holders;
}

PreviewBitmap::~PreviewBitmap()
{
    if (PreviewEntry* e = PreviewMgr::Get().Entry(entryIndex))
        --e->holders;
}

const DrawBitmap& PreviewBitmap::GetBitmap()
{
    static const DrawBitmap kNone;
    PreviewEntry* e = PreviewMgr::Get().Entry(entryIndex);
    if (!e)
        return kNone;
    // A failed read leaves the entry as it was: the next look tries the file again. A queued
    // make writes the file: until then there is nothing to read.
    if (e->bitmap.IsNull() && !e->failed && !e->pending)
        e->bitmap = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(e->name)));
    return e->bitmap;
}

bool PreviewBitmap::IsPending() const
{
    const PreviewEntry* e = PreviewMgr::Get().Entry(entryIndex);
    return e && e->pending;
}

int PreviewBitmap::GetWidth()
{
    const DrawBitmap& bitmap = GetBitmap();
    return bitmap.IsNull() ? kThumbnailSide : bitmap.Width();
}

int PreviewBitmap::GetHeight()
{
    const DrawBitmap& bitmap = GetBitmap();
    return bitmap.IsNull() ? kThumbnailSide : bitmap.Height();
}

std::wstring ThumbnailWritePath(const std::wstring& cache)
{
    if (cache.empty())
        return {};
    const std::wstring full = ResolvePath(cache);
    const std::wstring& custom = CustomDataFolder();
    if ((!custom.empty() && StartsWithNoCase(full, custom)) || !StartsWithNoCase(full, ProgramFolder()))
        return full;
    std::wstring folder = Utf8ToWide(shell::KnownFolderPath(shell::KnownFolder::Cache));
    if (folder.empty())
        return full;
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    return folder + L"\\sodwick-designer\\thumbnails\\" + full.substr(ProgramFolder().size());
}

std::wstring ThumbnailReadPath(const std::wstring& cache)
{
    const std::wstring copy = ThumbnailWritePath(cache);
    return copy.empty() || SuperFileMgr::Get().GetFileTime(copy) != 0 ? copy : ResolvePath(cache);
}

std::wstring GetPreviewImagePath(const std::wstring& path)
{
    const std::wstring relative = MakeRelativePath(path);
    if (relative.empty() || relative.find(L'*') != std::wstring::npos)
        return {};
    const PathParts parts = SplitPath(relative);
    const std::wstring folder = GetFolderOfPath(relative);
    const std::wstring& custom = CustomDataFolder();
    const std::wstring file = L"preview_" + parts.name + L".dds";
    if (!custom.empty() && StartsWithNoCase(folder, custom))
        return custom + L"Preview\\" + folder.substr(custom.size()) + file;
    return ResolvePath(parts.drive + parts.folder + L"preview\\" + file);
}

namespace {
// A thumbnail as its window draws it: its transparency kept, so that what a symbol or a picture
// leaves clear shows the window's ground (not black). Thumbnails hold premultiplied colours (a
// symbol drawn on transparent black, a picture premultiplied when made); the picture holds them
// straight.
DrawBitmap PreviewPicture(const uint32_t* rgba, int width, int height, int stride)
{
    DrawBitmap picture(width, height);
    if (picture.IsNull())
        return picture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = rgba[size_t(y) * size_t(stride) + size_t(x)];
            const uint32_t a = v >> 24;
            uint32_t r = v & 255, g = v >> 8 & 255, b = v >> 16 & 255;
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            picture.SetPixel(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    return picture;
}
} // namespace

DrawBitmap LoadPreviewBitmap(const std::wstring& path)
{
    if (path.empty())
        return {};
    std::string bytes;
    if (!TheCoreHost().ReadDataFile(path, bytes) || bytes.empty())
        return {};
    // A picture in the program's texture container is its payload; the header's offset and
    // length are checked against the file before they are used.
    const char* data = bytes.data();
    size_t length = bytes.size();
    if (length >= 256 && WordAt(bytes, 0) == kContainerMagic && WordAt(bytes, 4) == kContainerVersion) {
        const uint64_t offset = WordAt(bytes, 32), size = WordAt(bytes, 36);
        if (offset + size > length)
            length = 0;
        else
            data += offset, length = size_t(size);
    }
    texkit::ScratchImage decoded, rgba;
    // A cache file is a DDS file of 32-bit BGRA: decoded and swizzled directly, the kit's general
    // conversion only for other pictures.
    const bool container = data != bytes.data();
    const bool read = length && (container ? texkit::LoadFromAnyMemory(data, length, decoded)
                                     : (texkit::LoadFromDDSMemory(data, length, 0, decoded) ||
                                        texkit::LoadFromAnyMemory(data, length, decoded)));
    const texkit::Image* image = read ? decoded.GetImage(0, 0) : nullptr;
    std::vector<uint32_t> swizzled;
    if (image && image->format == texkit::kB8G8R8A8 && image->pixels) {
        swizzled.resize(size_t(image->width) * image->height);
        for (uint32_t y = 0; y < image->height; ++y) {
            const uint8_t* p = image->pixels + size_t(y) * image->rowPitch;
            for (uint32_t x = 0; x < image->width; ++x, p += 4)
                swizzled[size_t(y) * image->width + x] =
                    uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16 | uint32_t(p[3]) << 24;
        }
    } else if (image && image->format != texkit::kR8G8B8A8) {
        image = texkit::Convert(decoded, texkit::kR8G8B8A8, 0, 0.5f, rgba) ? rgba.GetImage(0, 0) : nullptr;
    }
    if (!image || !image->pixels || image->width == 0 || image->height == 0 ||
        image->width > uint32_t(DrawBitmap::kMaxSide) || image->height > uint32_t(DrawBitmap::kMaxSide)) {
        Log("Error loading %s (%d x %d)", WideToUtf8(path).c_str(), int(WordAt(bytes, 16)), int(WordAt(bytes, 20)));
        return {};
    }
    if (!swizzled.empty())
        return PreviewPicture(swizzled.data(), int(image->width), int(image->height), int(image->width));
    return PreviewPicture(reinterpret_cast<const uint32_t*>(image->pixels), int(image->width), int(image->height),
                          int(image->rowPitch / 4));
}

namespace {
using Maker = DrawBitmap (*)(const std::wstring& path, bool force);
// A kind whose make is queued: the job that makes the thumbnail.
using JobMaker = std::unique_ptr<PreviewJob> (*)(const std::wstring& path, bool force);

// Whether the cached thumbnail is missing or older than its item (both cut at their options
// and resolved; an item inside a data package is older than any cache).
bool IsFileNewer(const std::wstring& source, const std::wstring& cache)
{
    return SuperFileMgr::Get().IsFileOutdated(source, cache);
}

// A forced make renders a private copy of a model file, so that the edited file is read.
std::unique_ptr<PreviewJob> ModelJob(const std::wstring& path, bool force)
{
    return std::make_unique<ModelPreviewJob>(path, force && GetFileKind(StripPathOptions(path)) == 2);
}
// A shape's or a symbol's plan render waits its turn too; a forced make (the file edited) is the
// same render.
std::unique_ptr<PreviewJob> ShapeJob(const std::wstring& path, bool)
{
    return std::make_unique<PlanPreviewJob>(path, PreviewShape);
}
std::unique_ptr<PreviewJob> SymbolJob(const std::wstring& path, bool)
{
    return std::make_unique<PlanPreviewJob>(path, PreviewSymbol);
}
// A forced make draws the profile again: a stale or rewritten profile never shows its old picture.
DrawBitmap MakeIes(const std::wstring& path, bool force)
{
    if (force)
        if (DrawBitmap made = RenderIesPreview(GetPreviewImagePath(path), path); !made.IsNull())
            return made;
    return MakeIesPreview(GetPreviewImagePath(path), path);
}
// A stale sky style is rendered again; other styles show their picture as it is.
DrawBitmap MakeStyle(const std::wstring& path, bool force)
{
    if (force && IsSkyStylePath(path))
        if (DrawBitmap made = RenderSkyStylePreview(path); !made.IsNull())
            return made;
    return MakeStylePreview(path);
}

void Store(PreviewEntry& entry, DrawBitmap made)
{
    entry.failed = made.IsNull();
    entry.bitmap = std::move(made);
}

// The maker's picture stored in the entry, or, for a queued kind, its cache file when that reads
// (without force) and else its job queued; false when the make failed.
bool Make(PreviewEntry& entry, const std::wstring& name, bool force, Maker make, JobMaker queue,
          uint64_t sourceTime)
{
    if (!queue) {
        Store(entry, make(name, force));
        return !entry.failed;
    }
    if (!force)
        if (DrawBitmap cached = LoadPreviewBitmap(ThumbnailReadPath(GetPreviewImagePath(name))); !cached.IsNull()) {
            Store(entry, std::move(cached));
            return true;
        }
    PreviewMgr::Get().Queue(entry, queue(name, force), sourceTime);
    return true;
}

std::unique_ptr<PreviewBitmap> Request(const std::wstring& path, Maker make, bool checkStale = true,
                                       JobMaker queue = nullptr)
{
    const std::wstring name = MakeRelativePath(path);
    const std::wstring preview = GetPreviewImagePath(name);
    const std::wstring cache = ThumbnailReadPath(preview);
    PreviewMgr& manager = PreviewMgr::Get();
    SuperFileMgr& files = SuperFileMgr::Get();
    // The thumbnail shipped in the program folder is one the program never replaces, as one in a
    // data package: it is read as it is, whatever the times a checkout gave the two files.
    const bool shipped = cache != ThumbnailWritePath(preview) && files.GetFileTime(cache) != 0;
    // An item edited since its thumbnail was made gets a new one at once (or, queued, soon).
    if (checkStale && !cache.empty() && !shipped && !files.IsReadOnly(cache) && IsFileNewer(name, cache)) {
        PreviewEntry& stale = manager.RequestPreview(name);
        const uint64_t sourceTime = files.GetFileTime(StripPathOptions(name));
        if (!stale.pending && (!stale.failed || sourceTime != stale.failedSourceTime)) {
            const bool made = Make(stale, name, true, make, queue, sourceTime);
            stale.failedSourceTime = made ? 0 : sourceTime;
        }
    }
    PreviewEntry& entry = manager.RequestPreview(name);
    if (entry.bitmap.IsNull() && !entry.failed && !entry.pending) {
        const uint64_t sourceTime = files.GetFileTime(StripPathOptions(name));
        if (!Make(entry, name, false, make, queue, sourceTime))
            entry.failedSourceTime = sourceTime;
    }
    return std::make_unique<PreviewBitmap>(entry.index);
}
} // namespace

PreviewMgr::~PreviewMgr()
{
    // At the process's end the renderer is gone: what a queued make holds of it stays unreleased.
    for (QueuedMake& make : m_queue)
        (void)make.job.release();
}

void PreviewMgr::Queue(PreviewEntry& entry, std::unique_ptr<PreviewJob> job, uint64_t sourceTime)
{
    if (!job)
        return;
    entry.pending = true;
    QueuedMake make;
    make.entry = entry.index;
    make.job = std::move(job);
    make.sourceTime = sourceTime;
    make.deviceSerial = g_Device ? g_Device->serial : 0;
    m_queue.push_back(std::move(make));
}

void PreviewMgr::Drop(QueuedMake& make)
{
    if (PreviewEntry* entry = Entry(make.entry))
        entry->pending = false;
    // A job of a renderer that is gone cannot release what it holds of it.
    if (!g_Device || g_Device->serial != make.deviceSerial)
        (void)make.job.release();
    make.job.reset();
}

bool PreviewMgr::MakePending(int budgetMs)
{
    // Never inside a render (a progress window's messages during a still render), never
    // without the renderer the makes began with.
    while (!m_queue.empty() && (!g_Device || g_Device->serial != m_queue.front().deviceSerial)) {
        Drop(m_queue.front());
        m_queue.pop_front();
    }
    if (m_queue.empty() || g_Device->renderDepth > 0 || g_Device->inRenderNormal)
        return false;
    const uint64_t start = SteadyMs();
    if (start < m_restUntilMs)
        return false;
    QueuedMake& make = m_queue.front();
    const bool done = make.job->Step(budgetMs);
    ++piecesDone;
    const uint64_t end = SteadyMs();
    m_restUntilMs = end + (end - start) / 2;
    if (!done)
        return false;
    DrawBitmap made = make.job->Result();
    const uint64_t sourceTime = make.sourceTime;
    PreviewEntry* entry = Entry(make.entry);
    make.job.reset();
    m_queue.pop_front();
    if (entry) {
        entry->pending = false;
        Store(*entry, std::move(made));
        entry->failedSourceTime = entry->failed ? sourceTime : 0;
    }
    ++madeCount;
    // The frame loop lets a still picture rest: what was made is shown by the next frame now.
    NoteWindowInput();
    return true;
}

void PreviewMgr::CancelPending()
{
    for (QueuedMake& make : m_queue)
        Drop(make);
    m_queue.clear();
}

void PreviewMgr::StorePreview(const std::wstring& path, DrawBitmap made)
{
    PreviewEntry& entry = RequestPreview(MakeRelativePath(path));
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
        if (it->entry == entry.index) {
            Drop(*it);
            m_queue.erase(it);
            break;
        }
    Store(entry, std::move(made));
}

void PreviewMgr::RefreshPicturePreview(const std::wstring& path)
{
    const std::wstring name = MakeRelativePath(path);
    Store(RequestPreview(name), MakePicturePreview(name, true));
}

void PreviewMgr::RefreshSymbolPreview(const std::wstring& path)
{
    const std::wstring name = MakeRelativePath(path);
    Store(RequestPreview(name), MakeSymbolPreview(name, true));
}

void PreviewMgr::RefreshIesPreview(const std::wstring& path)
{
    const std::wstring name = MakeRelativePath(path);
    Store(RequestPreview(name), MakeIes(name, true));
}

std::unique_ptr<PreviewBitmap> GetPicturePreview(const std::wstring& path) { return Request(path, MakePicturePreview); }

std::unique_ptr<PreviewBitmap> GetModelPreview(const std::wstring& path)
{
    return Request(path, nullptr, true, ModelJob);
}

std::unique_ptr<PreviewBitmap> GetIesPreview(const std::wstring& path) { return Request(path, MakeIes); }

// A style other than a sky style has no render: a staleness hit would only read the same old
// file again at every request, so those skip the check.
std::unique_ptr<PreviewBitmap> GetStylePreview(const std::wstring& path)
{
    return Request(path, MakeStyle, IsSkyStylePath(path));
}

std::unique_ptr<PreviewBitmap> GetShapePreview(const std::wstring& path)
{
    return Request(path, nullptr, true, ShapeJob);
}

std::unique_ptr<PreviewBitmap> GetSymbolPreview(const std::wstring& path)
{
    return Request(path, nullptr, true, SymbolJob);
}
