// The default folders of App, kept by document/DefaultFolders.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/DefaultFolders.h"

static_assert(App::kFolderKinds == kFolderKinds);

void App::InitDefaultFolders() { ::InitDefaultFolders(); }

const std::wstring& App::DefaultFolders(int kind) { return ::DefaultFolders(kind); }

const std::wstring& App::FolderKeys(int kind) { return ::FolderKeys(kind); }

std::wstring App::DefaultFolderWithKey(int kind, std::string* profileKey)
{
    if (profileKey)
        *profileKey = WideToUtf8(FolderKeys(kind));
    return DefaultFolders(kind);
}
