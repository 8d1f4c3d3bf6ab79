#include "buttons/ButtonIcon.h"

#include "buttons/IconCache.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Icons.h"
#include "util/Mbcs.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// What the file system says about an icon source: when this changes, the
// file may hold another icon, so what was loaded (or failed) before no
// longer counts.
struct Stamp {
    bool present = false;
    DWORD attributes = 0;
    FILETIME written = {};
    DWORD sizeHigh = 0, sizeLow = 0;

    bool operator==(const Stamp& o) const
    {
        if (present != o.present)
            return false;
        return !present ||
               (attributes == o.attributes && written.dwLowDateTime == o.written.dwLowDateTime &&
                written.dwHighDateTime == o.written.dwHighDateTime && sizeHigh == o.sizeHigh &&
                sizeLow == o.sizeLow);
    }
};

Stamp StampOf(const std::string& file)
{
    Stamp s;
    const std::wstring wide = fw::Wide(file);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!wide.empty() && GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        s.present = true;
        s.attributes = data.dwFileAttributes;
        s.written = data.ftLastWriteTime;
        s.sizeHigh = data.nFileSizeHigh;
        s.sizeLow = data.nFileSizeLow;
    }
    return s;
}

using SourceKey = std::pair<std::string, int>;   // file folded to ASCII lower case, index

// Loading an icon through the shell costs milliseconds, and panels show the
// same few programs' icons hundreds of times; so each source is loaded once
// and its one handle is shared by every holder, with a count of the
// references handed out. A source that gave no icon is remembered too, as
// long as the file stays as it was. Used from the window thread only; a load
// may run the shell's message loop, so nothing is kept across it.
class IconStore {
public:
    IconHandle Load(const std::string& file, int index)
    {
        if (index < 0 || file.empty())
            return nullptr;
        SourceKey key{LowerAscii(file), index};
        const ULONGLONG now = GetTickCount64();
        auto known = sources_.find(key);
        Stamp stamp;
        bool valid = false;
        if (known != sources_.end()) {
            // A panel asks for the same few sources hundreds of times in a
            // moment; the file is looked at again only after a pause.
            valid = now - known->second.checked < kTrustMs;
            if (!valid) {
                stamp = StampOf(file);
                valid = known->second.stamp == stamp;
                if (valid)
                    known->second.checked = now;
            }
        } else {
            stamp = StampOf(file);
        }
        if (valid) {
            if (HICON icon = known->second.icon)
                ++held_[icon].references;
            return known->second.icon;
        }
        bool fromFile = false;
        HICON loaded = static_cast<HICON>(LoadIconFrom(file, index, true, &fromFile));
        // The load may have come back here; look again.
        Known& entry = sources_[key];
        if (entry.icon)
            held_[entry.icon].current = false;   // its holders keep it; new loads get the new one
        entry.icon = loaded;
        entry.stamp = stamp;
        entry.checked = now;
        entry.fromFile = fromFile;
        if (loaded)
            held_[loaded] = Held{1, true, std::move(key)};
        else if (sources_.size() > kMaxSources)
            ForgetNegatives();
        return loaded;
    }

    // Whether a load of the source would only share what is loaded (or
    // repeat that it gives none): nothing to wait for.
    bool AtHand(const std::string& file, int index)
    {
        if (index < 0 || file.empty())
            return true;
        auto known = sources_.find(SourceKey{LowerAscii(file), index});
        if (known == sources_.end())
            return false;
        const ULONGLONG now = GetTickCount64();
        if (now - known->second.checked < kTrustMs)
            return true;
        if (!(known->second.stamp == StampOf(file)))
            return false;
        known->second.checked = now;
        return true;
    }

    bool Share(HICON icon)
    {
        auto it = held_.find(icon);
        if (it == held_.end())
            return false;
        ++it->second.references;
        return true;
    }

    bool Release(HICON icon)
    {
        auto it = held_.find(icon);
        if (it == held_.end())
            return false;
        if (--it->second.references > 0)
            return true;
        if (it->second.current)
            sources_.erase(it->second.key);
        held_.erase(it);
        Destroy(icon);
        return true;
    }

    void Forget(const std::string& file, int index)
    {
        auto it = sources_.find(SourceKey{LowerAscii(file), index});
        if (it == sources_.end())
            return;
        if (it->second.icon)
            held_[it->second.icon].current = false;
        sources_.erase(it);
    }

    // The painter's picture of a current icon read from its file alone
    // goes to the icon cache with the stamp the source had at the load.
    void KeepPicture(HICON icon, int size, const std::uint32_t* pixels) const
    {
        auto held = held_.find(icon);
        if (held == held_.end() || !held->second.current)
            return;
        auto known = sources_.find(held->second.key);
        if (known == sources_.end() || known->second.icon != icon || !known->second.fromFile ||
            !known->second.stamp.present)
            return;
        const Stamp& st = known->second.stamp;
        IconSourceStamp s;
        s.written = (std::uint64_t)st.written.dwHighDateTime << 32 | st.written.dwLowDateTime;
        s.size = (std::uint64_t)st.sizeHigh << 32 | st.sizeLow;
        s.attributes = st.attributes;
        KeepCachedButtonIconPicture(known->first.first, known->first.second, size, s, pixels);
    }

    int Holders(HICON icon) const
    {
        auto it = held_.find(icon);
        return it == held_.end() ? 0 : it->second.references;
    }

    static void Destroy(HICON icon)
    {
        // The painter keeps pictures by handle; a later icon may get this one.
        TellIconGoing(icon);
        DestroyIcon(icon);
    }

private:
    // Sources that gave no icon are kept for the run up to a bound, for a
    // run that meets very many such names.
    static constexpr size_t kMaxSources = 8192;
    // How long a look at a file holds for the next loads of its source.
    static constexpr ULONGLONG kTrustMs = 500;

    void ForgetNegatives()
    {
        for (auto it = sources_.begin(); it != sources_.end();)
            it = it->second.icon ? std::next(it) : sources_.erase(it);
    }

    struct Known {
        HICON icon = nullptr;   // none: the source gave no icon
        Stamp stamp;
        ULONGLONG checked = 0;   // when the stamp was last found true
        bool fromFile = false;   // read from the file alone (not through the shell)
    };
    struct Held {
        int references = 0;
        bool current = false;   // still the answer for its source
        SourceKey key;
    };
    std::map<SourceKey, Known> sources_;
    std::unordered_map<HICON, Held> held_;
};

IconStore& Store()
{
    static IconStore store;
    return store;
}

} // namespace

IconHandle LoadButtonIcon(const std::string& file, int index)
{
    return Store().Load(file, index);
}

bool ButtonIconAtHand(const std::string& file, int index)
{
    return Store().AtHand(file, index);
}

void ForgetButtonIconSource(const std::string& file, int index)
{
    Store().Forget(file, index);
}

void KeepButtonIconPicture(IconHandle icon, int size, const std::uint32_t* pixels)
{
    Store().KeepPicture(static_cast<HICON>(icon), size, pixels);
}

int ButtonIconHolders(IconHandle icon)
{
    return Store().Holders(static_cast<HICON>(icon));
}

IconHandle LoadStandardIcon(int resourceId)
{
    if (resourceId <= 0)
        return nullptr;
    // Not shared (no LR_SHARED): the caller owns the icon and destroys it.
    return LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, 0, 0,
                      LR_DEFAULTSIZE);
}

IconHandle CopyButtonIcon(IconHandle icon)
{
    if (!icon)
        return nullptr;
    HICON h = static_cast<HICON>(icon);
    return Store().Share(h) ? h : CopyIcon(h);
}

void DestroyButtonIcon(IconHandle icon)
{
    if (!icon)
        return;
    HICON h = static_cast<HICON>(icon);
    if (!Store().Release(h))
        IconStore::Destroy(h);
}
