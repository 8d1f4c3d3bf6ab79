/*
 * Turns each panel request into one call of the registration code. Most functions build a Sink on
 * the stack around the PanelSinkOwner; it lives for that one call and passes questions and notices
 * on to the owner. Records are first cloned into a temporary ButtonList, and the free-button
 * functions go the same way through a FreeButtonSink.
 */
#include "panel/PanelSink.h"

#include "launch/BulkRegistration.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"

#include <vector>

namespace {

// Keeps a reference, so the owner must outlive the sink. The button list and the file name are
// asked for once, at construction.
class Sink : public PanelArraySink {
public:
    explicit Sink(PanelSinkOwner& owner)
        : PanelArraySink(owner.SinkButtons(), owner.SinkFileName()), owner_(owner) {}

    bool IsShown() const override { return owner_.SinkShown(); }
    void CentrePointer() override { owner_.SinkCentrePointer(); }
    void Activate() override { owner_.SinkActivate(); }
    void* OwnerWindow() const override { return owner_.SinkWindow(); }
    int DropIndex(const ButtonPoint& point) override { return owner_.SinkDropIndex(point.x, point.y); }
    bool GroupColours(int kind, unsigned long colours[5]) override
    {
        return owner_.SinkGroupColours(kind, colours);
    }
    void ButtonsChanged(int first, int count) override { owner_.SinkButtonsChanged(first, count); }

private:
    PanelSinkOwner& owner_;
};

// A null point leaves p at its default; the callers then pass a null pointer on, so that value is
// not used.
ButtonPoint ToPoint(const int* point)
{
    ButtonPoint p;
    if (point) {
        p.x = point[0];
        p.y = point[1];
    }
    return p;
}

// Adds a copy of record to list; false, with nothing added, when either fails.
bool AddCopyTo(ButtonList& list, const ButtonRecord& record)
{
    ButtonRecord* copy = ButtonRecord::CreateButton(&record);
    if (!copy)
        return false;
    // A copy the list refused still belongs to this function and is deleted here; otherwise it
    // would leak.
    if (!list.Add(copy)) {
        delete copy;
        return false;
    }
    return true;
}

} // namespace

bool PanelDropFiles(PanelSinkOwner& panel, void* dropHandle)
{
    Sink sink(panel);
    return DropFiles(sink, dropHandle);
}

bool PanelAddPath(PanelSinkOwner& panel, const int* point, const std::string& path)
{
    Sink sink(panel);
    ButtonPoint p = ToPoint(point);
    return AddOnePath(sink, point ? &p : nullptr, path);
}

bool PanelAddCopy(PanelSinkOwner& panel, const int* point, const ButtonRecord& record)
{
    ButtonList list;
    if (!AddCopyTo(list, record))
        return false;
    Sink sink(panel);
    ButtonPoint p = ToPoint(point);
    return AddButtons(sink, point ? &p : nullptr, nullptr, &list, true, false);
}

bool PanelRegisterFiles(PanelSinkOwner& panel, std::string* fileDialogFolder)
{
    Sink sink(panel);
    return RegisterSeveralFiles(sink, fileDialogFolder);
}

bool PanelRegisterFolder(PanelSinkOwner& panel)
{
    Sink sink(panel);
    return RegisterFolder(sink);
}

bool PanelAddPaths(PanelSinkOwner& panel, const std::vector<std::string>& paths)
{
    Sink sink(panel);
    return AddButtons(sink, nullptr, &paths, nullptr, true, false);
}

std::unique_ptr<ButtonSink> MakePanelSink(PanelSinkOwner& panel)
{
    // The caller owns this sink, which goes on referring to panel after the return.
    return std::make_unique<Sink>(panel);
}

bool PanelAddMenuButton(PanelSinkOwner& panel, const std::string& functionName)
{
    Sink sink(panel);
    return AddMenuButton(sink, functionName);
}

bool AddFreeButtonCopy(ButtonList& freeButtons, const ButtonRecord& record)
{
    ButtonList list;
    if (!AddCopyTo(list, record))
        return false;
    FreeButtonSink sink(&freeButtons);
    return AddButtons(sink, nullptr, nullptr, &list, true, false);
}

bool AddFreeButtonPath(ButtonList& freeButtons, const std::string& path)
{
    FreeButtonSink sink(&freeButtons);
    return AddOnePath(sink, nullptr, path);
}
