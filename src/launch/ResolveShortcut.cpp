#include "launch/Resolve.h"

#include "framework/Text.h"
#include "framework/Win.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

// COM for this thread, released again only when this call started it.
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(hr_))
            CoUninitialize();
    }
    bool Usable() const { return SUCCEEDED(hr_) || hr_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT hr_;
};

} // namespace

std::string ResolveShortcut(const std::string& lnkPath)
{
    std::wstring path = fw::Wide(lnkPath);
    if (path.empty() || path.size() >= MAX_PATH)
        return std::string();
    ComScope com;
    if (!com.Usable())
        return std::string();
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                (void**)&link)))
        return std::string();
    std::string result;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            // Let the shell repair a moved target where it can, quietly and
            // without rewriting the user's shortcut; a failure still leaves
            // the stored path to try.
            link->Resolve(nullptr, SLR_NO_UI | SLR_NOUPDATE | SLR_NOSEARCH | (1000u << 16));
            // The item list holds the path in Unicode; the stored path text
            // may be in the ANSI code page of the machine that made the link,
            // which cannot hold every name ("表" becomes "?" under 1252).
            wchar_t target[MAX_PATH + 1] = {};
            PIDLIST_ABSOLUTE items = nullptr;
            if (SUCCEEDED(link->GetIDList(&items)) && items) {
                if (SHGetPathFromIDListW(items, target) && !fw::NarrowPath(target, result))
                    result.clear();
                CoTaskMemFree(items);
            }
            // A target without a cp932 path (not even a short one) is no
            // target: the caller refuses the shortcut with its message.
            if (result.empty() && link->GetPath(target, MAX_PATH, nullptr, 0) == S_OK &&
                !fw::NarrowPath(target, result))
                result.clear();
        }
        file->Release();
    }
    link->Release();
    return result;
}
