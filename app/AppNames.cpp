// The names under which the program presents its designs.
#include "app/App.h"
#include "app/ProductIdentity.h"
#include "core/StringTable.h"

const std::wstring& App::ProgramName()
{
    return Product().ProductName;
}

const std::wstring& App::DesignExtension()
{
    static const std::wstring extension = L"." + LoadStr(9635);
    return extension;
}
