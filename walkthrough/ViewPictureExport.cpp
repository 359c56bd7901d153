#include "walkthrough/ViewPictureExport.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/SaveTempFile.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "ui/ProgressDlg.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kNotAPictureType = 6183;
constexpr int kWriteFailed = 6172;
constexpr int kRendering = 6201;

// When the file was last changed, or none: a panorama whose tags failed leaves its new picture.
std::filesystem::file_time_type ViewPictureStamp(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file, ec);
    return ec ? std::filesystem::file_time_type::min() : stamp;
}

} // namespace

bool IsViewPictureFileType(const std::wstring& path)
{
    const std::wstring ext = SplitPath(path).ext;
    for (const wchar_t* known : {L".jpg", L".jpeg", L".bmp", L".dib", L".dds", L".tga", L".png", L".tif", L".tiff",
                                 L".pdf"})
        if (EqualNoCase(ext, known))
            return true;
    return false;
}

bool ExportViewPicture(View& view, const std::wstring& path, const int size[2], int pictureKind, int renderStyle)
{
    const std::filesystem::path file = NativePath(path);
    if (!IsViewPictureFileType(path)) {
        Log("Export to %s failed: no picture is written as that type", file.string().c_str());
        TheDesignHost().MessageBoxRes(kNotAPictureType, ShownPath(path), MB_OK | MB_ICONWARNING);
        return false;
    }
    const auto before = ViewPictureStamp(file);
    // The picture is written beside the file and renamed over it: an export killed with the
    // program left its part there.
    SaveTempFile::RemoveStale(path);
    bool saved = false, cancelled = false;
    {
        ProgressDlg dialog;
        uint8_t cancelFlag = 0;
        if (dialog.Start(LoadStr(kRendering), &cancelFlag, view.viewport))
            dialog.Bar().SetRange32(0, 100);
        // The view writes to the path the system opens.
        saved = view.SaveScreenshot(file.wstring(), size, pictureKind, renderStyle, &dialog);
        cancelled = dialog.IsCancelled();
    }
    if (saved)
        return true;
    Log("Export to %s failed", file.string().c_str());
    const bool panoramaTold = pictureKind == 1 && ViewPictureStamp(file) != before;
    if (!cancelled && !panoramaTold)
        TheDesignHost().ErrorBoxRes(kWriteFailed, ShownPath(path));
    return false;
}
