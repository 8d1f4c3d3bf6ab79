#pragma once
// The icon grid of the icon page: every icon of the files the user chose,
// in file order and within a file in icon order, in a scrollable child
// window. A press on an icon tells the parent; dragging it out of the page
// and releasing it hands the icon (its file and its index in that file) to
// the grid's owner, who gives it to the button under the pointer.
//
// Filling is done a slice at a time, each slice followed by a posted
// message to the grid itself, so that a folder of a thousand icon files
// never holds up the panels or the page: what is in the list shows and can
// be dragged while the rest comes in.
#include "framework/ImageList.h"
#include "framework/Window.h"
#include "render/DragService.h"
#include "render/IconGridLayout.h"

#include <string>
#include <vector>

// Posted to the parent when an icon was pressed: wParam the icon's index in
// its file, lParam its image number in the grid (Entry tells its file).
constexpr UINT kMsgIconPressed = 0x485;

struct IconEntry {
    PixelRect cell;      // content coordinates
    std::string file;    // the file that holds the icon
    int index = 0;       // the icon's index in that file
};

// 32 x 32 icons with masks on a white background, growing by 50, and the
// entry of each image at the image's position.
class IconList {
public:
    bool Create();
    void Clear();
    // Appends a copy of the icon (the caller keeps its own); the image
    // number, or -1 when nothing was added (no file, negative index, no icon).
    int Add(const std::string& file, int index, HICON icon, const IconGridLayout& layout);
    int Count() const { return (int)entries_.size(); }
    const IconEntry* Entry(int image) const;
    // A new icon of the image the caller owns, or null.
    HICON IconOf(int image) const;
    bool Draw(int image, HDC dc, int x, int y) const;
    bool Exists() const { return images_.Get() != nullptr; }

private:
    fw::ImageList images_;
    std::vector<IconEntry> entries_;
};

// What the grid asks of the page that holds it.
class IconGridOwner {
public:
    virtual ~IconGridOwner() = default;
    // An icon was dragged out of the page and released; drop names the
    // window under the pointer and the point in its client coordinates.
    virtual void IconDropped(const std::string& file, int index, const DropRecord& drop) = 0;
    // False while no drag may start (the panel click overlay is shown).
    virtual bool DragsAllowed() const { return true; }
};

// The number of icons a file holds (0 for a missing file or a folder) and
// one of them, which the caller destroys: the icon extracted from the
// file, or for index 0 when that gives none the shell's icon of the file.
int IconsInFile(const std::string& file);
HICON IconOfFile(const std::string& file, int index);

class IconGrid : public fw::Window {
public:
    IconGrid();
    ~IconGrid() override;

    // rect: in the parent's client coordinates, 100 ... 1000 wide and
    // 100 ... 800 high. False without a parent window or an id, for a
    // rectangle outside those sizes, or when not one column fits.
    bool Create(HWND parent, int id, const RECT& rect);
    void SetOwner(IconGridOwner* owner) { owner_ = owner; }

    // Empties the grid and starts showing the icons: the single icon first
    // (index 0 of singleFile, when both are given; the grid keeps a copy),
    // then those of files 1 ... (slot 0 unused). The first slice is shown
    // at once; the rest follows a slice per posted message.
    void ShowIcons(const std::string& singleFile, HICON singleIcon, const std::vector<std::string>& files);
    bool Filling() const { return fill_.active; }
    // Adds the rest without waiting for the messages (tests, benchmarks).
    void FinishFilling();

    int Count() const { return icons_.Count(); }
    const IconEntry* Entry(int image) const { return icons_.Entry(image); }
    int PressedImage() const { return pressed_; }
    int ScrollY() const { return scrollY_; }
    int ScrollMax() const { return scrollMax_; }
    const IconGridLayout& Layout() const { return layout_; }
    // The image under a client point, and its rectangle in client
    // coordinates; -1 when none.
    int HitTest(int x, int y, PixelRect* item = nullptr) const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Fill {
        bool active = false;
        std::vector<std::string> files;
        size_t file = 1;
        int icon = 0;
        int count = -1;   // icons of the current file, -1 before it is asked
    };

    void FillSlice(double seconds);
    void AfterSlice(int firstNew);
    void Scroll(int request);
    void Paint();
    void LeftDown(WPARAM keys, int x, int y);
    void MouseMove(int x, int y);
    void DropPendingDrag();

    IconList icons_;
    IconGridLayout layout_;
    IconGridOwner* owner_ = nullptr;
    Fill fill_;
    int rows_ = 0;
    int scrollY_ = 0;
    int scrollMax_ = 0;
    int pendingDrag_ = 0;
    int pressed_ = -1;
};
