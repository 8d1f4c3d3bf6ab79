/*
 * Builds two strings for launching: a document path quoted as one command-line argument, and the
 * caption and text of a failed run's report. Both functions work from their arguments alone, share
 * no state and call neither the shell nor a window. Showing the report and acting on the answer
 * are left to the caller.
 */
#include "launch/LaunchArguments.h"

#include "util/Mbcs.h"

namespace launch {

bool DocumentArgument(const std::string& document, std::string* out)
{
    if (document.empty()) {
        out->clear();
        return true;
    }
    size_t trailingBackslashes = 0;
    for (size_t i = 0; i < document.size(); ++i) {
        unsigned char c = (unsigned char)document[i];
        if (CharLength(document, i) == 2) {
            ++i;
            trailingBackslashes = 0;
            continue;
        }
        if (c == '"' || c < 0x20)
            return false;
        trailingBackslashes = (c == '\\') ? trailingBackslashes + 1 : 0;
    }
    std::string quoted;
    quoted.reserve(document.size() + trailingBackslashes + 2);
    quoted += '"';
    quoted += document;
    quoted.append(trailingBackslashes, '\\');
    quoted += '"';
    *out = quoted;
    return true;
}

} // namespace launch

namespace launch {

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

FailureReport RunFailureReport(int kind, const std::string& title, const std::string& target,
                               const std::string& document, bool askDelete)
{
    const bool panel = kind == 1;
    const char* const kTail = "      \n\n";
    FailureReport report;
    report.caption = panel ? "パネル表示エラーが発生しました" : "ファイル実行エラーが発生しました";
    report.text = "ボタンタイトル　　　　" + Quoted(title) + kTail;
    report.text += (panel ? "表示するパネル　　　　" : "実行ファイル　　　　　") + Quoted(target) + kTail;
    if (!document.empty())
        report.text += "ドキュメントファイル　　" + Quoted(document) + kTail;
    report.text += "ファイルが見つかりません　　";
    if (askDelete)
        report.text += "\n\nこのボタンを削除しますか";
    return report;
}

} // namespace launch
