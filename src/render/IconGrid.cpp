#include "framework/Win.h"

#include "render/IconGrid.h"

#include "framework/Gdi.h"
#include "framework/Text.h"
#include "util/Icons.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

namespace {

const wchar_t kGridClass[] = L"ZentrovaIconGrid";
// The grid's own: the next slice of a fill.
constexpr UINT kMsgFillMore = WM_APP + 0x85;
// A slice stops after this long, so the queue is looked at often enough
// that the user sees no wait.
constexpr double kSliceSeconds = 0.025;
constexpr DWORD kGridStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)frequency.QuadPart;
}

} // namespace

// --- the icon list -----------------------------------------------------------------

bool IconList::Create()
{
    if (!images_.Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 50))
        return false;
    ImageList_SetBkColor(images_, RGB(255, 255, 255));
    entries_.clear();
    return true;
}

void IconList::Clear()
{
    if (images_.Get())
        images_.RemoveAll();
    entries_.clear();
}

int IconList::Add(const std::string& file, int index, HICON icon, const IconGridLayout& layout)
{
    if (file.empty() || index < 0 || !icon || !images_.Get())
        return -1;
    const int image = images_.AddIcon(icon);
    if (image < 0)
        return -1;
    // The image list numbers its images itself; the entries follow it.
    if ((size_t)image >= entries_.size())
        entries_.resize((size_t)image + 1);
    IconEntry& entry = entries_[(size_t)image];
    entry.cell = layout.Cell(image);
    entry.file = file;
    entry.index = index;
    return image;
}

const IconEntry* IconList::Entry(int image) const
{
    return image >= 0 && image < (int)entries_.size() ? &entries_[(size_t)image] : nullptr;
}

HICON IconList::IconOf(int image) const
{
    // shellapi.h maps ExtractIcon to ExtractIconW, so the image list is asked directly.
    return Entry(image) ? ImageList_GetIcon(images_, image, ILD_NORMAL) : nullptr;
}

bool IconList::Draw(int image, HDC dc, int x, int y) const
{
    return Entry(image) && images_.Draw(image, dc, x, y, ILD_NORMAL);
}

// --- icons of files ----------------------------------------------------------------

int IconsInFile(const std::string& file)
{
    std::wstring wide = fw::Wide(file);
    if (wide.empty())
        return 0;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    INT_PTR count = (INT_PTR)ExtractIconW(GetModuleHandleW(nullptr), wide.c_str(), (UINT)-1);
    return count > 0 ? (int)count : 0;
}

HICON IconOfFile(const std::string& file, int index)
{
    if (index < 0)
        return nullptr;
    // The file's own icon first: for a file that holds icons the shell
    // shows the first of them anyway, and asking the shell costs several
    // times as much under Wine (a folder of a thousand icon files took
    // four times as long to fill). The shell is asked only for index 0 when
    // nothing can be extracted.
    std::wstring wide = fw::Wide(file);
    if (wide.empty())
        return nullptr;
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), wide.c_str(), (UINT)index);
    if (icon == (HICON)1)
        return nullptr;   // no file with icons: the shell has none either
    if (icon)
        return icon;
    return index == 0 ? static_cast<HICON>(LoadIconFrom(file, 0, false)) : nullptr;
}

// --- the grid window -----------------------------------------------------------------

IconGrid::IconGrid() = default;

IconGrid::~IconGrid() = default;

bool IconGrid::Create(HWND parent, int id, const RECT& rect)
{
    if (!parent || !IsWindow(parent) || id == 0)
        return false;
    if (!IconGridSizeAccepted(rect.right - rect.left, rect.bottom - rect.top))
        return false;
    if (!fw::RegisterWindowClass(kGridClass, 0, (HBRUSH)GetStockObject(WHITE_BRUSH)))
        return false;
    if (!fw::Window::Create(kGridClass, kGridStyle, WS_EX_CLIENTEDGE, rect, parent, std::string(), (UINT_PTR)id))
        return false;
    // The columns are counted beside the scroll bar, which shows whenever
    // there is more than one view of icons: no icon ever hides under it.
    ShowScrollBar(hwnd_, SB_VERT, TRUE);
    RECT client = ClientRect();
    if (!layout_.Fit(client.right, client.bottom) || !icons_.Create()) {
        fw::Window::Destroy();
        return false;
    }
    SetScrollRange(hwnd_, SB_VERT, 0, 0, TRUE);
    return true;
}

void IconGrid::ShowIcons(const std::string& singleFile, HICON singleIcon, const std::vector<std::string>& files)
{
    if (!hwnd_ || !icons_.Exists())
        return;
    icons_.Clear();
    fill_ = Fill();
    rows_ = 0;
    pressed_ = -1;
    DropPendingDrag();
    if (!singleFile.empty() && singleIcon)
        icons_.Add(singleFile, 0, singleIcon, layout_);
    fill_.files = files;
    fill_.active = fill_.files.size() > 1;
    scrollY_ = 0;
    scrollMax_ = 0;
    SetScrollRange(hwnd_, SB_VERT, 0, 0, FALSE);
    SetScrollPos(hwnd_, SB_VERT, 0, TRUE);
    FillSlice(kSliceSeconds);
    AfterSlice(0);
    Invalidate(true);
    Update();
}

void IconGrid::FinishFilling()
{
    if (!fill_.active)
        return;
    const int first = icons_.Count();
    FillSlice(1e9);
    AfterSlice(first);
}

void IconGrid::FillSlice(double seconds)
{
    const double stop = Now() + seconds;
    while (fill_.active) {
        if (icons_.Count() - 1 > kIconGridLastImage || fill_.file >= fill_.files.size()) {
            fill_.active = false;
            break;
        }
        const std::string& file = fill_.files[fill_.file];
        if (fill_.count < 0)
            fill_.count = file.empty() ? 0 : IconsInFile(file);
        if (fill_.icon >= fill_.count) {
            ++fill_.file;
            fill_.icon = 0;
            fill_.count = -1;
            continue;
        }
        if (HICON icon = IconOfFile(file, fill_.icon)) {
            icons_.Add(file, fill_.icon, icon, layout_);
            DestroyIcon(icon);
        }
        ++fill_.icon;
        if (Now() >= stop)
            break;
    }
}

void IconGrid::AfterSlice(int firstNew)
{
    rows_ = layout_.RowsFor(icons_.Count());
    const int max = layout_.ScrollMax(icons_.Count());
    // The scroll bar is redrawn only when a row came in below the view: a
    // slice adds a few icons, and redrawing it each time would cost more
    // than the icons.
    if (max != scrollMax_) {
        scrollMax_ = max;
        scrollY_ = std::min(scrollY_, scrollMax_);
        SetScrollRange(hwnd_, SB_VERT, 0, scrollMax_, FALSE);
        SetScrollPos(hwnd_, SB_VERT, scrollY_, TRUE);
    }
    if (firstNew < icons_.Count()) {
        // Only the rows that came in need painting.
        PixelRect cell = layout_.Cell(firstNew);
        RECT client = ClientRect();
        RECT fresh{0, cell.top - scrollY_, client.right, client.bottom};
        if (fresh.top < client.bottom)
            InvalidateRect(hwnd_, &fresh, TRUE);
    }
    if (fill_.active)
        Post(kMsgFillMore);
}

int IconGrid::HitTest(int x, int y, PixelRect* item) const
{
    const int image = layout_.ImageAt(x, y, scrollY_, icons_.Count());
    if (image >= 0 && item) {
        *item = icons_.Entry(image)->cell;
        item->Offset(0, -scrollY_);
    }
    return image;
}

void IconGrid::Scroll(int request)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd_, SB_VERT, &info);
    const int position = layout_.ScrollTo(request, scrollY_, info.nTrackPos, scrollMax_);
    if (position < 0 || position == scrollY_)
        return;
    SetScrollPos(hwnd_, SB_VERT, position, TRUE);
    ScrollWindowEx(hwnd_, 0, scrollY_ - position, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    scrollY_ = position;
    Update();
}

void IconGrid::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    int first = 0, last = -1;
    layout_.ImagesInRows(ps.rcPaint.top + scrollY_, ps.rcPaint.bottom + scrollY_, icons_.Count(), first, last);
    for (int image = first; image <= last; ++image) {
        const IconEntry* entry = icons_.Entry(image);
        if (!entry)
            continue;
        RECT cell{entry->cell.left, entry->cell.top - scrollY_, entry->cell.right, entry->cell.bottom - scrollY_};
        RECT meet;
        if (IntersectRect(&meet, &cell, &ps.rcPaint))
            icons_.Draw(image, dc, cell.left, cell.top);
    }
    EndPaint(hwnd_, &ps);
}

void IconGrid::LeftDown(WPARAM keys, int x, int y)
{
    pressed_ = -1;
    DropPendingDrag();
    PixelRect item;
    const int image = icons_.Exists() ? HitTest(x, y, &item) : -1;
    // The key state is the mouse button: with Shift or Ctrl held it names
    // no button, and nothing is armed.
    if (image >= 0 && ArmDrag(pendingDrag_, hwnd_, (int)keys, kDropOutsideParent, x, y, item, nullptr, 2, 2)) {
        pressed_ = image;
        if (HWND parent = GetParent(hwnd_))
            PostMessageW(parent, kMsgIconPressed, (WPARAM)icons_.Entry(image)->index, (LPARAM)image);
        return;
    }
    DefaultProc(WM_LBUTTONDOWN, keys, MAKELPARAM(x, y));
}

void IconGrid::MouseMove(int x, int y)
{
    if (owner_ && !owner_->DragsAllowed())
        DropPendingDrag();
    if (!pendingDrag_)
        return;
    if (!DragStarts(pendingDrag_, hwnd_, kDragLeftButton, x, y))
        return;
    const IconEntry* entry = icons_.Entry(pressed_);
    if (entry) {
        // The entry may go while the owner handles the drop (it can fill
        // the grid anew).
        const std::string file = entry->file;
        const int index = entry->index;
        HICON picture = icons_.IconOf(pressed_);
        DragPicture source;
        source.kind = DragPicture::Icon;
        source.handle = picture;
        DropRecord drop;
        const bool dropped = picture && ImageDrag(hwnd_, kDragLeftButton, x, y, source, -1, nullptr, drop);
        if (picture)
            DestroyIcon(picture);
        if (dropped && owner_)
            owner_->IconDropped(file, index, drop);
    }
    DropPendingDrag();
}

void IconGrid::DropPendingDrag()
{
    // The tracker is shared: only an arming of this grid is taken back.
    if (pendingDrag_)
        CancelDrag(pendingDrag_);
}

LRESULT IconGrid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgFillMore:
        if (fill_.active) {
            const int first = icons_.Count();
            FillSlice(kSliceSeconds);
            AfterSlice(first);
        }
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_VSCROLL:
        if (!icons_.Exists())
            break;
        Scroll(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (!icons_.Exists())
            break;
        Scroll(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? (int)GridScroll::LineUp : (int)GridScroll::LineDown);
        return 0;
    case WM_LBUTTONDOWN:
        LeftDown(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_LBUTTONUP:
        DropPendingDrag();
        break;
    case WM_DESTROY: {
        LRESULT result = DefaultProc(message, wParam, lParam);
        fill_ = Fill();
        icons_.Clear();
        return result;
    }
    }
    return fw::Window::OnMessage(message, wParam, lParam);
}
