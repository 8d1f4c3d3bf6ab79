#pragma once
// Non-owning button wrapper (push buttons, check boxes, radio buttons).
#include "framework/Window.h"

namespace fw {

class Button : public WindowRef {
public:
    using WindowRef::WindowRef;

    /* BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. */
    int CheckState() const { return (int)Send(BM_GETCHECK); }
    bool IsChecked() const { return CheckState() == BST_CHECKED; }
    void SetCheck(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
    void SetCheckState(int state) const { Send(BM_SETCHECK, (WPARAM)state); }
    /* As if the user clicked it: the parent gets BN_CLICKED. */
    void Click() const { Send(BM_CLICK); }
    /* Answers the previous image; the button does not own it. */
    HANDLE SetImage(int type, HANDLE image) const { return (HANDLE)Send(BM_SETIMAGE, (WPARAM)type, (LPARAM)image); }
};

} // namespace fw
