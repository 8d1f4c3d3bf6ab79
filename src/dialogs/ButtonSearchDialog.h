#pragma once
// The button search ("登録されているボタンを検索"): finds the file buttons of
// every panel file, open or not, by a piece of text and lists them under
// the names of their panels. From the list the user runs a button, shows
// its panel, drags it onto a panel or the desktop, or opens the button menu
// for it. One object lives for the whole run and keeps its cache; its
// window comes and goes.
#include "input/InputAidButtons.h"
#include "dialogs/ButtonListView.h"
#include "dialogs/ButtonSearch.h"
#include "dialogs/ButtonSearchFiles.h"
#include "dialogs/DialogCommon.h"

#include <memory>
#include <string>

class ButtonRecord;
class PanelDialogHost;

class ButtonSearchDialog : public ModelessPanelDialog {
public:
    explicit ButtonSearchDialog(PanelDialogHost& host);
    ~ButtonSearchDialog() override;

    // A panel came or went: the next search lists the panels again.
    void PanelEntriesChanged() { search_.MarkStale(); }
    // Searches for the text (empty: every button) and lists the result.
    void Search(const std::string& text);
    // The list's font follows the standard font.
    void RefreshFont();

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
    void OnOK() override { SearchCommand(); }
    bool OnHelp() override;
    void OnDestroy() override;

private:
    void SearchCommand();
    // The item as a button in selected_; beeps and answers false when it
    // leads nowhere any more. An item whose panel file changed since the
    // search is looked up again in the refreshed list (item follows it).
    bool ItemToButton(int& item);
    void RunSelected();
    void ShowPanelOfSelected();
    void Layout(int width, int height);

    ButtonSearch search_;
    ProgramFolderSource source_;
    ButtonListView list_;
    std::unique_ptr<ButtonRecord> selected_;
    std::string lastText_;
    bool created_ = false;
    int minTrackWidth_ = 0;
    InputAidButtons textAids_;   // "H" and "K" on the search text
};
