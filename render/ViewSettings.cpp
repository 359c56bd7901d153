/*
 * Writes the three camera records and the saved viewpoints as key and value lines, and reads them
 * back in the same order. The keys Eye and At repeat for each record and viewpoint, so only their
 * position tells them apart: a change to the write order needs the same change in the load. The
 * read helpers leave a value alone when its line is not found, so whatever it held before serves
 * as the default.
 */
#include "render/ViewSettings.h"

#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"

#include <cmath>
#include <cwchar>

namespace {

std::wstring HeaderKey(int i) { return L"[ViewSettings " + std::to_wstring(i) + L"]"; }

void WriteVec(PersistStream& s, std::wstring_view key, const Vec3& v)
{
    const float values[3] = {v.x, v.y, v.z};
    s.WriteValue(key, FloatsToText(values, 3, 0));
}

// "%f,%f,%f": the numbers that parse are taken.
void ReadVec(PersistStream& s, std::wstring_view key, Vec3& v)
{
    std::wstring text;
    if (!s.ReadValue(key, text))
        return;
    float read[3] = {v.x, v.y, v.z};
    const int matched = std::swscanf(text.c_str(), L"%f,%f,%f", &read[0], &read[1], &read[2]);
    float* out[3] = {&v.x, &v.y, &v.z};
    // With v = (1, 2, 3) the text "5,7" matches two numbers and gives (5, 7, 3). Empty text yields
    // EOF, which is negative, so nothing is copied.
    for (int i = 0; i < matched; ++i)
        *out[i] = read[i];
}

void ReadIndex(PersistStream& s, std::wstring_view key, int& value)
{
    std::wstring text;
    if (s.ReadValue(key, text))
        value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// Positions less than 1e-5 apart on each axis count as equal, and a change of case alone in a name
// is no difference.
bool SameView(const SavedView& a, const SavedView& b)
{
    auto near = [](const Vec3& p, const Vec3& q) {
        return std::fabs(p.x - q.x) < 1e-5f && std::fabs(p.y - q.y) < 1e-5f && std::fabs(p.z - q.z) < 1e-5f;
    };
    return a.view == b.view && near(a.eye, b.eye) && near(a.at, b.at) && EqualNoCase(a.name, b.name);
}

bool IsRecord(int index) { return index >= 0 && index < ViewSettings::kRecords; }

} // namespace

void ViewSettings::SaveViewSettings(PersistStream& s) const
{
    for (int i = 0; i < kRecords; ++i) {
        s.WriteValue(HeaderKey(i), L"");
        WriteVec(s, L"Eye", eye[i]);
        WriteVec(s, L"At", target[i]);
    }
    s.WriteInt(L"ViewSetting", currentView);
    s.WriteInt(L"SavedViews", static_cast<int32_t>(savedViews.size()));
    for (const SavedView& v : savedViews) {
        s.WriteInt(L"View", v.view);
        WriteVec(s, L"Eye", v.eye);
        WriteVec(s, L"At", v.at);
        s.WriteString(L"Name", v.name);
    }
}

void ViewSettings::LoadViewSettings(PersistStream& s)
{
    const std::wstring first = HeaderKey(0) + L"=";
    std::wstring line;
    for (;;) {
        const size_t at = s.Tell();
        if (!s.ReadLine(line))
            break;
        if (StartsWithNoCase(line, first)) {
            // Back to the start of the header line, because the loop below reads that header
            // again.
            s.Seek(at);
            break;
        }
    }
    for (int i = 0; i < kRecords; ++i) {
        if (!s.ReadValue(HeaderKey(i)))
            continue;
        ReadVec(s, L"Eye", eye[i]);
        ReadVec(s, L"At", target[i]);
    }
    // Overrides what At gave: an eye of (5, 30, 7) gets the target (5, 0, 7).
    for (int i = 0; i < 2; ++i)
        target[i] = {eye[i].x, 0, eye[i].z};

    int view = currentView;
    ReadIndex(s, L"ViewSetting", view);
    if (IsRecord(view))
        currentView = view;
    int count = 0;
    ReadIndex(s, L"SavedViews", count);
    // Each viewpoint takes four lines of at least four bytes; more than the file holds is damage.
    const size_t limit = s.Size() / 16 + 1;
    // A 1600-byte file allows at most 101 viewpoints, however large the count; a negative or
    // missing count empties the list.
    savedViews.assign(static_cast<size_t>(std::max(0, count)) < limit ? std::max(0, count) : limit, SavedView{});
    for (SavedView& v : savedViews) {
        v.view = 0;
        ReadIndex(s, L"View", v.view);
        if (!IsRecord(v.view))
            v.view = 2;
        ReadVec(s, L"Eye", v.eye);
        ReadVec(s, L"At", v.at);
        s.ReadString(L"Name", v.name);
    }
}

bool ViewSettings::SetSavedViews(const std::vector<SavedView>& views)
{
    bool differs = views.size() != savedViews.size();
    for (size_t i = 0; !differs && i < views.size(); ++i)
        differs = !SameView(views[i], savedViews[i]);
    // Replaced even when the lists count as the same, so a name's new case is still kept.
    savedViews = views;
    return differs;
}
