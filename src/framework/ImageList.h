#pragma once
// Owns one image list (ImageList_Destroy at the end). List views take lists
// without owning them (LVS_SHAREIMAGELISTS), so the owner outlives the view.
#include "framework/Win.h"

#include <commctrl.h>

namespace fw {

class ImageList {
public:
    ImageList() = default;
    ~ImageList() { Reset(); }
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;
    ImageList(ImageList&& other) noexcept : list_(other.Release()) {}
    ImageList& operator=(ImageList&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    /* flags: ILC_COLOR32 | ILC_MASK and the like. */
    bool Create(int cx, int cy, UINT flags, int initial, int grow)
    {
        Reset(::ImageList_Create(cx, cy, flags, initial, grow));
        return list_ != nullptr;
    }
    void Reset(HIMAGELIST list = nullptr)
    {
        if (list_ && list_ != list)
            ::ImageList_Destroy(list_);
        list_ = list;
    }
    HIMAGELIST Release()
    {
        HIMAGELIST l = list_;
        list_ = nullptr;
        return l;
    }
    operator HIMAGELIST() const { return list_; }
    HIMAGELIST Get() const { return list_; }

    int Count() const { return list_ ? ::ImageList_GetImageCount(list_) : 0; }
    /* The list copies the icon; the caller still owns it. -1 on failure. */
    int AddIcon(HICON icon) const { return ::ImageList_AddIcon(list_, icon); }
    /* The list copies the bitmaps. -1 on failure. */
    int Add(HBITMAP image, HBITMAP mask = nullptr) const { return ::ImageList_Add(list_, image, mask); }
    int AddMasked(HBITMAP image, COLORREF maskColour) const { return ::ImageList_AddMasked(list_, image, maskColour); }
    bool ReplaceIcon(int index, HICON icon) const { return ::ImageList_ReplaceIcon(list_, index, icon) >= 0; }
    bool Remove(int index) const { return ::ImageList_Remove(list_, index) != FALSE; }
    bool RemoveAll() const { return ::ImageList_RemoveAll(list_) != FALSE; }
    bool Draw(int index, HDC dc, int x, int y, UINT style = ILD_NORMAL) const
    {
        return ::ImageList_Draw(list_, index, dc, x, y, style) != FALSE;
    }
    /* A new icon the caller owns (DestroyIcon), or null. */
    HICON ExtractIcon(int index) const { return ::ImageList_GetIcon(list_, index, ILD_NORMAL); }

private:
    HIMAGELIST list_ = nullptr;
};

} // namespace fw
