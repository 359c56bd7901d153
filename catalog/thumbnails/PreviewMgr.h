#pragma once

// The thumbnails of the pickers: one entry per item name (letters folded), whose picture is read
// from the item's cache file beside it (data\plant\preview\preview_Maple.dds for
// data\plant\Maple.bfm) or made on the spot, and made again when the item's file is newer than
// its cache file. Windows keep light handles on entries; entries live until the program ends.
// Everything runs on the interface thread, between frames of the views.
// A model's or a tree's render takes seconds on a software renderer: those are queued instead and
// made a piece at a time (MakePending) from the timers of the windows that show them, which draw
// their placeholder meanwhile and the thumbnail once it is made.
#include "platform/draw/DrawBitmap.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct PreviewEntry
{
    std::wstring name; // relative form
    DrawBitmap bitmap;
    bool failed = false; // the last make gave nothing: no further automatic tries
    int holders = 0;
    int index = 0;
    // The item's file time when a make failed: a missing cache file counts as stale, so without
    // it a failing item would be made again at every request.
    uint64_t failedSourceTime = 0;
    // A make is queued: the picture comes later, and nothing reads the cache file meanwhile.
    bool pending = false;
};

class PreviewJob;

class PreviewMgr
{
public:
    static PreviewMgr& Get();

    // The entry of the name, made when there is none yet; never fails.
    PreviewEntry& RequestPreview(const std::wstring& name);
    // Frees the pictures of entries no handle holds; names and failed marks stay.
    void Purge();
    PreviewEntry* Entry(int index);
    // The kind's maker with force, its result kept in the entry (failed when it gave nothing);
    // used after the program itself wrote the item's file.
    void RefreshPicturePreview(const std::wstring& path);
    void RefreshSymbolPreview(const std::wstring& path);
    void RefreshIesPreview(const std::wstring& path);
    // Stores a picture made elsewhere in the name's entry; a queued make of it is dropped.
    void StorePreview(const std::wstring& path, DrawBitmap made);

    // Queues the job's make of the entry (source time: the item's file time when queued).
    void Queue(PreviewEntry& entry, std::unique_ptr<PreviewJob> job, uint64_t sourceTime);
    // Works on the first queued make for about budgetMs, unless a render is under way or the
    // last piece ended too short a while ago (the window gets half as long as the work took);
    // true when a make was finished, its picture (or its failure) stored in its entry.
    bool MakePending(int budgetMs);
    // Whether makes are queued.
    bool HasPending() const { return !m_queue.empty(); }
    // Drops every queued make; before the renderer goes.
    void CancelPending();
    ~PreviewMgr();

    std::vector<std::unique_ptr<PreviewEntry>> entries;
    // How many queued makes have finished: a window that waits for one looks for a change.
    uint64_t madeCount = 0;
    // How many pieces of queued makes were done.
    uint64_t piecesDone = 0;
    // The longest piece of a queued make, in milliseconds.
    static constexpr int kSliceMs = 100;

private:
    struct QueuedMake
    {
        int entry = 0;
        std::unique_ptr<PreviewJob> job;
        uint64_t sourceTime = 0;
        uint64_t deviceSerial = 0;
    };
    void Drop(QueuedMake& make);
    std::deque<QueuedMake> m_queue;
    uint64_t m_restUntilMs = 0;

    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::map<std::wstring, int, NoCaseLess> m_names;
};

// A handle on one entry; while it lives, purging keeps the entry's picture.
class PreviewBitmap
{
public:
    explicit PreviewBitmap(int entryIndex);
    virtual ~PreviewBitmap();
    PreviewBitmap(const PreviewBitmap&) = delete;
    PreviewBitmap& operator=(const PreviewBitmap&) = delete;

    // The entry's picture, read from its cache file first when it has none and is not marked
    // failed; null when there is none.
    const DrawBitmap& GetBitmap();
    // Whether the entry's make is queued: its picture is still to come.
    bool IsPending() const;
    // The picture's size; 200 without a picture.
    int GetWidth();
    int GetHeight();

    const int entryIndex;
};

// The cache file of an item: "<folder>preview\preview_<title>.dds" beside it, or in the
// parallel tree below "Preview\" of the custom-data folder for its items; empty for an item
// with options ("*").
std::wstring GetPreviewImagePath(const std::wstring& path);
// Where the thumbnail of a cache path is written and read. The program folder is never written:
// a cache path in it has its copy under the same relative name in the user's cache folder
// ($XDG_CACHE_HOME/sodwick-designer/thumbnails/); that copy is read when it exists, else the
// file shipped with the program. Other cache paths are their own file.
std::wstring ThumbnailWritePath(const std::wstring& cache);
std::wstring ThumbnailReadPath(const std::wstring& cache);
// A thumbnail file (DDS, or a picture file of any kind the texture kit reads); null when it is
// missing or unreadable.
DrawBitmap LoadPreviewBitmap(const std::wstring& path);

// The request operations, one per kind of item; each answers a new handle, never null, whose
// picture may still be missing. Every request compares the item's file time with its cache
// file's, so an edited item is made again the next time it is shown.
std::unique_ptr<PreviewBitmap> GetPicturePreview(const std::wstring& path);
// A model (or a high-detail tree description).
std::unique_ptr<PreviewBitmap> GetModelPreview(const std::wstring& path);
std::unique_ptr<PreviewBitmap> GetIesPreview(const std::wstring& path);
// Style files and sky styles (pictures below "data\sky\style\").
std::unique_ptr<PreviewBitmap> GetStylePreview(const std::wstring& path);
std::unique_ptr<PreviewBitmap> GetShapePreview(const std::wstring& path);
std::unique_ptr<PreviewBitmap> GetSymbolPreview(const std::wstring& path);
