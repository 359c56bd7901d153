// The deck's style record, its files and the shared lists that interpret it.
#include "core/Log.h"
#include "core/TextCompare.h"
#include "document/DataStream.h"
#include "document/FileStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SaveTempFile.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/ModelListMgr.h"
#include "hardscape/decks/PostCapMgr.h"
#include "hardscape/decks/RailProfileCatalog.h"
#include "hardscape/decks/StyleFiles.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/Model.h"
#include "render/Texture.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const wchar_t* kDefaultCap = L"Pyramid1";

// The parts of a texture's path without its options (behind "*", handed back) and copy mark
// (behind "|").
PathParts SplitTexturePath(const std::wstring& texture, std::wstring& options)
{
    // The options are cut off before the copy mark is sought, so a "|" within them is left alone.
    // "wood\oak.jpg|2*x" gives the parts of "wood\oak.jpg" and the options "*x"; the copy mark is
    // lost.
    std::wstring path = texture;
    options.clear();
    const size_t star = path.find(L'*');
    if (star != std::wstring::npos) {
        options = path.substr(star);
        path.resize(star);
    }
    const size_t bar = path.find(L'|');
    if (bar != std::wstring::npos)
        path.resize(bar);
    return SplitPath(path);
}

// Returns the first position, as std::wstring::find does, or npos when the text is shorter or
// holds no match.
size_t FindNoCase(const std::wstring& text, std::wstring_view what)
{
    if (what.size() > text.size())
        return std::wstring::npos;
    for (size_t i = 0; i + what.size() <= text.size(); ++i)
        if (EqualNoCase(std::wstring_view(text).substr(i, what.size()), what))
            return i;
    return std::wstring::npos;
}

} // namespace

// ---- Shared lists ----

ModelListMgr& GetPostCapList() { return PostCapMgr::Get(); }

ModelListMgr& GetPostTrimList()
{
    // One list for the whole program, made at the first call; LoadList is called on every access.
    static ModelListMgr list(L"data\\deck_fence\\posttrim\\");
    list.LoadList();
    return list;
}

// Hands out the catalog without loading it: a caller has to call Load before it looks up a
// profile, as BuildRailing does.
RailProfileCatalog& GetTopRailCatalog()
{
    static RailProfileCatalog catalog(true);
    return catalog;
}

RailProfileCatalog& GetBottomRailCatalog()
{
    static RailProfileCatalog catalog(false);
    return catalog;
}

// Maps "wood\oak.jpg" to "wood\board\oak_boards.jpg", with any options put back behind it. If no
// such file exists the given path is returned untouched, copy mark included, so the result can be
// used either way.
std::wstring GetBoardTexture(const std::wstring& texturePath)
{
    if (texturePath.empty())
        return kDeckWhiteTexture;
    std::wstring options;
    const PathParts parts = SplitTexturePath(texturePath, options);
    const std::wstring board = parts.drive + parts.folder + L"board\\" + parts.name + L"_boards" + parts.ext;
    if (SuperFileMgr::Get().Exists(board))
        return board + options;
    return texturePath;
}

// The reverse of GetBoardTexture: "wood\board\oak_boards.jpg" leads back to "wood\oak.jpg". Both
// the folder and the name must carry the mark and the base file must exist, else the path comes
// back unchanged.
std::wstring GetBaseTextureOfBoard(const std::wstring& texturePath)
{
    if (texturePath.empty())
        return kDeckWhiteTexture;
    std::wstring options;
    const PathParts parts = SplitTexturePath(texturePath, options);
    const size_t inName = FindNoCase(parts.name, L"_boards");
    const size_t inFolder = FindNoCase(parts.folder, L"board\\");
    if (inName != std::wstring::npos && inFolder != std::wstring::npos) {
        const std::wstring base =
            parts.drive + parts.folder.substr(0, inFolder) + parts.name.substr(0, inName) + parts.ext;
        if (SuperFileMgr::Get().Exists(base))
            return base + options;
    }
    return texturePath;
}

// ---- The record ----

void Deck::WriteStyle(PersistStream& stream) const
{
    // The keys follow the same order as in ReadStyle, the repeated ones included. A new key
    // belongs in both, with a fallback there for files that lack it.
    const DeckStyle& s = style;
    stream.WriteInt(L"Version", kVersion);
    stream.WriteFloat(L"FasciaHeight", s.FasciaHeight);
    stream.WriteFloat(L"BoardDir", s.BoardDir);
    stream.WriteFloat(L"BalusterWidth", s.BalusterWidth);
    stream.WriteFloat(L"TopRailHeight", s.TopRailHeight);
    stream.WriteFloat(L"BalusterSpacing", s.BalusterSpacing);
    // Caps and trims are stored by name and looked up again on reading, so their lists may change
    // order between saving and loading.
    stream.WriteValue(L"CapStyle", StyleListName(GetPostCapList(), s.CapStyleIndex));
    stream.WriteInt(L"DefaultRailPosts", s.DefaultRailPosts ? 1 : 0);
    stream.WritePath(L"RailPostTexture", s.RailPostTexture);
    stream.WriteFloat(L"RailPostSize", s.RailPostSize);
    stream.WriteFloat(L"RailPostSpacing", s.RailPostSpacing);
    stream.WriteInt(L"RailPostInside", s.RailPostInside ? 1 : 0);
    stream.WriteInt(L"DefaultTopRail", s.DefaultTopRail ? 1 : 0);
    stream.WritePath(L"TopRailTexture", s.TopRailTexture);
    // The rail profiles are stored as bare numbers, unlike the caps, so the order of the catalog
    // is part of the file's meaning.
    stream.WriteInt(L"TopRailIndex", s.TopRailIndex);
    stream.WriteInt(L"DefaultBottomRail", s.DefaultBottomRail ? 1 : 0);
    stream.WritePath(L"BottomRailTexture", s.BottomRailTexture);
    stream.WriteInt(L"BottomRailIndex", s.BottomRailIndex);
    stream.WriteInt(L"AddSupportBlocks", s.AddSupportBlocks ? 1 : 0);
    stream.WriteInt(L"DefaultBalusters", s.DefaultBalusters ? 1 : 0);
    stream.WritePath(L"BalusterModel", s.BalusterModel);
    stream.WriteFloat(L"BalusterWidth", s.BalusterWidth);
    stream.WriteFloat(L"BalusterSpacing", s.BalusterSpacing);
    stream.WriteInt(L"DefaultFascia", s.DefaultFascia ? 1 : 0);
    stream.WriteFloat(L"FasciaHeight", s.FasciaHeight);
    stream.WriteInt(L"DefaultFrame", s.DefaultFrame ? 1 : 0);
    stream.WritePath(L"FrameTexture", s.FrameTexture);
    stream.WriteInt(L"AddSkirting", s.AddSkirting ? 1 : 0);
    stream.WriteInt(L"AutoSkirtingHeight", s.AutoSkirtingHeight ? 1 : 0);
    stream.WriteFloat(L"SkirtingHeight", s.SkirtingHeight);
    stream.WriteInt(L"AddSkirtingTrim", s.AddSkirtingTrim ? 1 : 0);
    stream.WriteColor(L"SkirtingTrimColor", s.SkirtingTrimColor);
    stream.WriteValue(L"PostTrimStyle", StyleListName(GetPostTrimList(), s.PostTrimIndex));
    deckingMaterial.Save(stream);
    fasciaMaterial.Save(stream);
    skirtingMaterial.Save(stream);
    // Written only when something was substituted; ReadStyle takes a missing key as no
    // substitutions.
    if (balusterMaterials.CountChanged() > 0) {
        stream.WriteInt(L"BalCustMats", 1);
        balusterMaterials.Save(stream);
    }
}

void Deck::ReadStyle(PersistStream& stream)
{
    using namespace std::string_view_literals;
    DeckStyle& s = style;
    // The version is read but its value is not used; older or shorter records are covered by the
    // fallback of each key.
    stream.ReadValue(L"Version"sv);
    // A missing key, or one whose number is not finite, takes the value a missing key has.
    auto number = [&](std::wstring_view key, float& field, float missing) {
        float v = 0.0f;
        field = stream.ReadFloat(key, v) && std::isfinite(v) ? v : missing;
    };
    auto flag = [&](std::wstring_view key, bool& field, bool missing) {
        int32_t v = 0;
        // Only numbers above 0 count as true; a stored negative one is false, not the fallback.
        field = stream.ReadInt(key, v) ? v > 0 : missing;
    };
    auto integer = [&](std::wstring_view key, int& field, int missing) {
        int32_t v = 0;
        field = stream.ReadInt(key, v) ? v : missing;
    };
    auto path = [&](std::wstring_view key, std::wstring& field, const wchar_t* missing) {
        // Set beforehand, so the field does not keep the previous style's path should the read
        // leave it alone.
        field = missing;
        stream.ReadPath(key, field, missing);
    };
    number(L"FasciaHeight"sv, s.FasciaHeight, 9.5f);
    number(L"BoardDir"sv, s.BoardDir, 0.0f);
    number(L"BalusterWidth"sv, s.BalusterWidth, 1.5f);
    number(L"TopRailHeight"sv, s.TopRailHeight, 36.0f);
    number(L"BalusterSpacing"sv, s.BalusterSpacing, 4.0f);
    std::wstring cap = kDefaultCap;
    stream.ReadValue(L"CapStyle"sv, cap);
    flag(L"DefaultRailPosts"sv, s.DefaultRailPosts, true);
    path(L"RailPostTexture"sv, s.RailPostTexture, DeckStyle::kDeckTexture);
    number(L"RailPostSize"sv, s.RailPostSize, 0.0f);
    number(L"RailPostSpacing"sv, s.RailPostSpacing, 0.0f);
    flag(L"RailPostInside"sv, s.RailPostInside, false);
    flag(L"DefaultTopRail"sv, s.DefaultTopRail, true);
    path(L"TopRailTexture"sv, s.TopRailTexture, DeckStyle::kDeckTexture);
    integer(L"TopRailIndex"sv, s.TopRailIndex, 0);
    flag(L"DefaultBottomRail"sv, s.DefaultBottomRail, true);
    path(L"BottomRailTexture"sv, s.BottomRailTexture, DeckStyle::kDeckTexture);
    integer(L"BottomRailIndex"sv, s.BottomRailIndex, 0);
    flag(L"AddSupportBlocks"sv, s.AddSupportBlocks, true);
    flag(L"DefaultBalusters"sv, s.DefaultBalusters, true);
    path(L"BalusterModel"sv, s.BalusterModel, DeckStyle::kBalusterModel);
    // Reads the same key as above with the same fallback. A stored 0 is kept here and replaced by
    // the model's own width in SetBalusterModel.
    number(L"BalusterWidth"sv, s.BalusterWidth, 1.5f);
    number(L"BalusterSpacing"sv, s.BalusterSpacing, 4.0f);
    flag(L"DefaultFascia"sv, s.DefaultFascia, true);
    number(L"FasciaHeight"sv, s.FasciaHeight, 9.5f);
    flag(L"DefaultFrame"sv, s.DefaultFrame, false);
    path(L"FrameTexture"sv, s.FrameTexture, DeckStyle::kDeckTexture);
    flag(L"AddSkirting"sv, s.AddSkirting, false);
    flag(L"AutoSkirtingHeight"sv, s.AutoSkirtingHeight, true);
    number(L"SkirtingHeight"sv, s.SkirtingHeight, 36.0f);
    flag(L"AddSkirtingTrim"sv, s.AddSkirtingTrim, true);
    uint32_t colour = 0xFFFFFFFFu;
    s.SkirtingTrimColor = stream.ReadColor(L"SkirtingTrimColor"sv, colour) ? colour : 0xFFFFFFFFu;
    std::wstring trim = kDefaultCap;
    stream.ReadValue(L"PostTrimStyle"sv, trim);
    deckingMaterial.Load(stream);
    fasciaMaterial.Load(stream);
    skirtingMaterial.Load(stream);
    // Needs the four texture paths read above, so it cannot move up.
    LoadStyleTextures();
    LoadMaterialPictures();
    s.CapStyleIndex = GetPostCapList().IndexOf(cap);
    s.PostTrimIndex = GetPostTrimList().IndexOf(trim);
    // The model has to be there before its substitutions are read, because their Load works on it.
    // The second call below then applies them to a newly loaded model.
    SetBalusterModel(s.BalusterModel);
    int32_t substituted = 0;
    if (stream.ReadInt(L"BalCustMats"sv, substituted) && substituted > 0) {
        if (Model* model = GetBalusterModel()) {
            balusterMaterials.Load(stream, *model, false);
            SetBalusterModel(s.BalusterModel);
        }
    }
}

namespace {

// Loads only if the text differs or no texture is held, so calling it again for an unchanged
// material costs little.
void TakePicture(ObjectMaterial& material, const std::wstring& path)
{
    if (material.texture != path || !material.GetTexture()) {
        material.SetFromText(path);
        material.UpdateUVTransform();
    }
}

} // namespace

void Deck::LoadMaterialPictures()
{
    // The conditional makes a copy of the material's text, so the path stays intact while
    // SetFromText works on that same material.
    for (ObjectMaterial* m : {&deckingMaterial.material3D, &deckingMaterial.planMaterial, &fasciaMaterial})
        TakePicture(*m, m->texture.empty() ? std::wstring(DeckStyle::kDeckTexture) : m->texture);
    TakePicture(skirtingMaterial, skirtingMaterial.texture.empty() ? std::wstring(kSkirtingTexture)
                                                                   : skirtingMaterial.texture);
    deckingMaterial.GetPlanTexture();
    // The board pictures are derived from the decking's texture names, so they come after the loop
    // that has replaced empty ones.
    TakePicture(BoardMaterial, GetBoardTexture(deckingMaterial.material3D.texture));
    TakePicture(BoardViewMaterial.planMaterial, GetBoardTexture(deckingMaterial.planMaterial.texture));
}

void Deck::LoadStyleTextures()
{
    // The order here is the index that GetStyleTexture takes and that the stairs builder uses;
    // reordering it would swap the textures of posts, rails and frame.
    const std::wstring* paths[4] = {&style.RailPostTexture, &style.TopRailTexture, &style.BottomRailTexture,
                                    &style.FrameTexture};
    for (int i = 0; i < 4; ++i)
        m_textures[i].Reset(static_cast<Resource*>(TheDesignHost().LoadTexture(*paths[i], 0)));
}

Texture* Deck::GetStyleTexture(int which) const
{
    // An index outside 0 to 3 gives null instead of reading past the array.
    return which >= 0 && which < 4 ? static_cast<Texture*>(m_textures[which].Get()) : nullptr;
}


bool Deck::LoadStyleFile()
{
    return ReadStyleFile(Style, [this](PersistStream& stream) { ReadStyle(stream); });
}

bool Deck::WriteStyleFile(const std::wstring& path) const
{
    // The leading :: is needed, since the member of the same name hides the free function.
    return ::WriteStyleFile(path, [this](PersistStream& stream) { WriteStyle(stream); });
}

void Deck::SaveCustomStyle()
{
    SaveCustomStyleFile(kCustomStyleFolder, [this](PersistStream& stream) { WriteStyle(stream); });
}

void Deck::SetBalusterModel(const std::wstring& path)
{
    // The path may be style.BalusterModel itself, as in ReadStyle; the new text is complete before
    // it is assigned. An empty path stays empty.
    style.BalusterModel = path.empty() ? std::wstring() : MakeRelativePath(path);
    m_balusterModel.Reset(static_cast<Resource*>(TheDesignHost().LoadModelCopy(style.BalusterModel)));
    if (Model* model = GetBalusterModel()) {
        // Substitutions made for another model are dropped; those of this one stay.
        balusterMaterials.ApplyToModel(*model, style.BalusterModel);
        // Brings the matrices up to date before the bounds are read below.
        model->UpdateMatrices();
        // A width of exactly 0 means "take it from the model", so a width set by the user or a
        // file is kept. Empty bounds leave it at 0.
        if (style.BalusterWidth == 0.0f) {
            const Box3& box = model->GetBounds();
            if (!Box3IsEmpty(box))
                style.BalusterWidth = box.maxX - box.minX;
        }
    }
    MarkChanged(1);
}

Model* Deck::GetBalusterModel() const { return static_cast<Model*>(m_balusterModel.Get()); }

// Default posts find their cap by name, so their look does not depend on the chosen index. Indices
// 0 and 1 have no model and give null; at 0 the stair railing also runs its top rail over the
// post.
Model* Deck::GetRailPostCapModel() const
{
    ModelListMgr& caps = GetPostCapList();
    if (style.DefaultRailPosts)
        return caps.GetModel(caps.IndexOf(kDefaultCap));
    if (style.CapStyleIndex == 0 || style.CapStyleIndex == 1)
        return nullptr;
    return caps.GetModel(style.CapStyleIndex);
}
