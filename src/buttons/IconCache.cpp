#include "buttons/IconCache.h"

#include "framework/Text.h"
#include "framework/Win.h"
#include "util/IconCacheFile.h"
#include "util/Icons.h"
#include "util/LineList.h"
#include "util/Mbcs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// A file kept far beyond what any start shows is not worth reading.
constexpr std::size_t kMaxFileBytes = 128u << 20;
constexpr std::size_t kKeepEntries = 16384;
constexpr std::size_t kKeepBytes = 96u << 20;
constexpr std::size_t kKeepUnusedAtLeast = 2048;
constexpr int kUnsavedForAnotherTry = 64;
// How long a look at a source holds for the next pictures asked of it (a
// panel asks for each of its pictures at every repaint).
constexpr ULONGLONG kTrustMs = 2000;

std::string KeyOf(std::string_view path, int index, int size)
{
    std::string key = LowerAscii(std::string(path));
    key += '|';
    key += std::to_string(index);
    key += '|';
    key += std::to_string(size);
    return key;
}

iconcache::Stamp CacheStamp(const IconSourceStamp& s)
{
    iconcache::Stamp c;
    c.written = s.written;
    c.size = s.size;
    c.attributes = s.attributes;
    return c;
}

bool StampNow(const std::string& file, iconcache::Stamp& out)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    const std::wstring wide = fw::Wide(file);
    if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
        return false;
    out.written = (std::uint64_t)data.ftLastWriteTime.dwHighDateTime << 32 | data.ftLastWriteTime.dwLowDateTime;
    out.size = (std::uint64_t)data.nFileSizeHigh << 32 | data.nFileSizeLow;
    out.attributes = data.dwFileAttributes;
    return true;
}

std::uint32_t IconSizesNow()
{
    return (std::uint32_t)IconSizeFor(0) << 16 | (std::uint32_t)IconSizeFor(1);
}

// A picture gained in this run, owning its texts.
struct OwnedEntry {
    std::string path, pixels;
    iconcache::Entry entry;   // its views point into the strings above
};

class Cache {
public:
    void Open(const std::string& path)
    {
        Close();
        path_ = path;
        open_ = true;
        if (ReadFileBytes(path_, bytes_, kMaxFileBytes) && iconcache::Parse(bytes_, read_) &&
            read_.iconSizes == IconSizesNow()) {
            for (const iconcache::Entry& e : read_.entries)
                index_[KeyOf(e.path, e.index, e.size)] = Found{&e, false, 0};
        } else {
            std::string().swap(bytes_);
            read_ = iconcache::Contents();
        }
    }

    void Close()
    {
        open_ = false;
        path_.clear();
        std::string().swap(bytes_);
        read_ = iconcache::Contents();
        index_.clear();
        gained_.clear();
        used_.clear();
        unsaved_ = 0;
        tried_ = false;
        triedWith_ = 0;
    }

    int Unsaved() const { return unsaved_; }

    void SaveWhenDue()
    {
        if (unsaved_ == 0 || (tried_ && unsaved_ < triedWith_ + kUnsavedForAnotherTry))
            return;
        tried_ = true;
        triedWith_ = unsaved_;
        if (Save())
            triedWith_ = 0;
    }

    const std::uint32_t* Picture(const std::string& file, int index, int size)
    {
        if (!open_ || index_.empty())
            return nullptr;
        const std::string key = KeyOf(file, index, size);
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        Found& f = it->second;
        const ULONGLONG now = GetTickCount64();
        if (!f.valid || now - f.checked >= kTrustMs) {
            iconcache::Stamp stamp;
            f.valid = StampNow(file, stamp) && stamp == f.entry->stamp;
            f.checked = now;
        }
        if (!f.valid)
            return nullptr;
        used_.insert(key);
        return reinterpret_cast<const std::uint32_t*>(f.entry->pixels.data());
    }

    void Keep(const std::string& file, int index, int size, const IconSourceStamp& stamp,
              const std::uint32_t* pixels)
    {
        if (!open_ || !pixels)
            return;
        auto owned = std::make_unique<OwnedEntry>();
        owned->path = LowerAscii(file);
        owned->pixels.assign(reinterpret_cast<const char*>(pixels), (std::size_t)size * size * 4);
        owned->entry.path = owned->path;
        owned->entry.index = index;
        owned->entry.size = size;
        owned->entry.stamp = CacheStamp(stamp);
        owned->entry.pixels = owned->pixels;
        if (!iconcache::Valid(owned->entry))
            return;
        const std::string key = KeyOf(file, index, size);
        auto it = index_.find(key);
        if (it != index_.end() && it->second.entry->stamp == owned->entry.stamp &&
            it->second.entry->pixels == owned->entry.pixels)
            return;   // the file holds it already
        used_.insert(key);
        index_[key] = Found{&owned->entry, true, GetTickCount64()};
        gained_.push_back(std::move(owned));
        ++unsaved_;
    }

    bool Save()
    {
        if (!open_ || unsaved_ == 0)
            return true;
        // The newest picture of each key: the gained ones (newest last),
        // then the old file's; those this run used before the others, all
        // within the bounds.
        iconcache::Contents out;
        out.iconSizes = IconSizesNow();
        std::unordered_set<std::string> taken;
        std::size_t bytes = 0;
        auto keep = [&](const iconcache::Entry& e) {
            const std::size_t size = e.pixels.size() + e.path.size() + 32;
            if (out.entries.size() >= kKeepEntries || bytes + size > kKeepBytes)
                return;
            if (!taken.insert(KeyOf(e.path, e.index, e.size)).second)
                return;
            out.entries.push_back(e);
            bytes += size;
        };
        for (auto it = gained_.rbegin(); it != gained_.rend(); ++it)
            keep((*it)->entry);
        for (const iconcache::Entry& e : read_.entries)
            if (used_.count(KeyOf(e.path, e.index, e.size)))
                keep(e);
        // Pictures this run did not show (panels not opened, sizes of looks
        // given up) stay, as many as it did show: the file follows what the
        // user shows instead of growing with every look tried.
        const std::size_t unusedRoom = std::max<std::size_t>(out.entries.size(), kKeepUnusedAtLeast);
        std::size_t unused = 0;
        for (const iconcache::Entry& e : read_.entries)
            if (!used_.count(KeyOf(e.path, e.index, e.size)) && unused < unusedRoom) {
                const std::size_t before = out.entries.size();
                keep(e);
                unused += out.entries.size() - before;
            }
        if (!WriteFileBytes(path_, iconcache::Format(out)))
            return false;
        unsaved_ = 0;
        return true;
    }

private:
    struct Found {
        const iconcache::Entry* entry;
        bool valid;          // the source's stamp was found equal
        ULONGLONG checked;   // when it was looked at
    };

    bool open_ = false;
    std::string path_;
    std::string bytes_;             // the file as read at start
    iconcache::Contents read_;      // views into bytes_
    std::vector<std::unique_ptr<OwnedEntry>> gained_;   // each stays where its views point
    std::unordered_map<std::string, Found> index_;       // the newest picture of each key
    std::unordered_set<std::string> used_;               // keys painted or gained in this run
    int unsaved_ = 0;
    bool tried_ = false;   // a save was tried in this run
    int triedWith_ = 0;    // the pictures unsaved when the last try failed
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

void OpenButtonIconCache(const std::string& path)
{
    TheCache().Open(path);
}

int UnsavedButtonIcons()
{
    return TheCache().Unsaved();
}

bool SaveButtonIconCache()
{
    return TheCache().Save();
}

void SaveButtonIconCacheWhenDue()
{
    TheCache().SaveWhenDue();
}

void CloseButtonIconCache()
{
    TheCache().Close();
}

const std::uint32_t* CachedButtonIconPicture(const std::string& file, int index, int size)
{
    return TheCache().Picture(file, index, size);
}

void KeepCachedButtonIconPicture(const std::string& file, int index, int size, const IconSourceStamp& stamp,
                                 const std::uint32_t* pixels)
{
    TheCache().Keep(file, index, size, stamp, pixels);
}
