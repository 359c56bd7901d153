// Texture requests of App. The texture resource manager belongs to the renderer; until it is
// there, requests are recorded so that their callers can be checked.
#include "app/App.h"

std::vector<App::TextureRequest>& App::TextureRequests()
{
    static std::vector<TextureRequest> requests;
    return requests;
}

Texture* App::LoadTexture(const std::wstring& path, uint32_t flags)
{
    TextureRequests().push_back({path, flags});
    return nullptr;
}
