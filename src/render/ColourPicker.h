#pragma once
// A plain child window laid over a placeholder control of a dialog
// (ChildPane), and the colour picker built on it: a cube of colours that,
// while the left button is held on it, posts the colour under the pointer
// to its parent (kMsgColourPicked).
#include "framework/Window.h"
#include "render/ColourCube.h"

// Posted to the picker's parent: wParam the address of the picked-colour
// variable (read it when the message is handled; a later pick overwrites
// it), lParam 0. A colour above 0xFFFFFF is no colour.
constexpr UINT kMsgColourPicked = 0x4F1;

class ChildPane : public fw::Window {
public:
    ChildPane();
    ~ChildPane() override;

    // The placeholder's rectangle in the parent's client coordinates, then
    // CreateAt.
    bool CreateOver(HWND parent, HWND placeholder, int id, DWORD extendedStyle, DWORD style);
    // Refused without a parent, or for a width outside 1 ... 1600 or a
    // height outside 1 ... 1300. The window is a visible child that clips
    // its siblings, with the styles given here added.
    bool CreateAt(HWND parent, const RECT& rect, int id);

    HWND ParentWindow() const { return parent_; }
    DWORD extendedStyle = 0;
    DWORD style = 0;

protected:
    HWND parent_ = nullptr;
};

class ColourPicker : public ChildPane {
public:
    // A negative argument keeps the current value. Without paint the window
    // is resized to the cells (its top-left corner stays); with paint it
    // paints its cells on dc.
    void ConfigurePicker(int root, int border, int cellWidth, int cellHeight, bool paint, HDC dc = nullptr);
    const ColourCube& Cube() const { return cube_; }
    bool Pressed() const { return pressed_; }
    // The variable the posted messages point at.
    static unsigned long PickedColour();

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Pick(int x, int y);
    void Resize();

    ColourCube cube_;
    bool pressed_ = false;
};
