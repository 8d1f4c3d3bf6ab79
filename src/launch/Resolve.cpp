#include "launch/Resolve.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/AssociationTable.h"
#include "buttons/ButtonRecord.h"
#include "launch/ProgramChooser.h"
#include "launch/ResolveRules.h"
#include "util/Mbcs.h"
#include "util/Path.h"
#include "util/Shell.h"

const char kUnknownProgram[] = "実行ファイル不明";

namespace {

ProgramChooser* chooser = nullptr;

const char kFailureCaption[] = "ボタンの登録／実行はできません";

bool ExistsAsFileOrFolder(const std::string& path)
{
    return FileExists(path) || IsFolder(path, false, false, true);
}

// The button line has no escaping, so a title keeps no comma.
std::string WithoutCommas(std::string title)
{
    for (std::size_t i = 0; i < title.size(); i = NextChar(title, i))
        if (title[i] == ',')
            title[i] = '_';
    return title;
}

} // namespace

void SetProgramChooser(ProgramChooser* c)
{
    chooser = c;
}

ProgramChooser* GetProgramChooser()
{
    return chooser;
}

void ShowButtonFailure(const std::string& name, bool associationHint)
{
    MessageBoxOwner::Inform(ButtonFailureText(name, associationHint), kFailureCaption);
}

bool IsExcludedProgram(const std::string& path)
{
    if (!resolve::IsExcludedProgramName(path))
        return false;
    ShowButtonFailure(path, false);
    return true;
}

bool IsExcludedDocument(const std::string& path)
{
    if (!resolve::IsExcludedDocumentPath(path))
        return false;
    ShowButtonFailure(LowerAscii(path), false);
    return true;
}

bool FileButtonTargetPresent(const std::string& target, const std::string& document)
{
    const std::string& file = document.size() >= 3 ? document : target;
    if (file.size() < 3)
        return false;
    // FileExists cannot find a drive root; the plain folder test can.
    return FileExists(file) || IsFolder(file);
}

namespace {

// The file a shortcut names and the shortcut's title (without ".exe"). A
// shortcut made on another machine may name another drive letter: the
// Windows drive is tried once.
bool FollowShortcut(const std::string& shortcut, std::string& file, std::string& title)
{
    file = ResolveShortcut(shortcut);
    if (file.size() < 3)
        return false;
    title = ShortcutTitle(shortcut);
    if (!ExistsAsFileOrFolder(file)) {
        if (WindowsFolder.empty() || IsLeadByte((unsigned char)file[0]))
            return false;
        file[0] = WindowsFolder[0];
        if (!ExistsAsFileOrFolder(file))
            return false;
    }
    if (EndsWith(title, ".exe"))
        title = StripExtension(title);
    return true;
}

// A program the user chose takes the tests a program the shell named takes.
bool ChosenProgramUsable(const std::string& program)
{
    return program.size() > 7 && EndsWith(program, ".exe") && !EndsWith(program, "Zentrova.exe") &&
           !IsExcludedProgram(program);
}

// The program that opens w and the document it opens (none when w is the
// program); false for what may not be a button. With ask, a document whose
// program nobody knows asks the user for one.
bool FindProgramAndDocument(const std::string& w, bool iconFileGiven, bool ask, std::string& target,
                            std::string& document, bool& useDefaultIcon)
{
    if (EndsWith(w, ".url")) {
        // The shell opens the Internet shortcut itself when the button runs.
        target = LongPath(w);
        useDefaultIcon = !iconFileGiven;
    }
    if (target.empty())
        target = ProgramForDocument(w);

    if (!target.empty()) {
        if (EndsWith(target, "Zentrova.exe"))
            return false;
        if (IsExcludedProgram(target))
            return false;
        std::string d = LongPath(w);
        // Without the long form the document is unknown: never let the
        // button fall back to starting the bare program.
        if (d.empty())
            return false;
        if (!SamePath(target, d))
            document = d;
        if (!document.empty() && IsExcludedDocument(document))
            return false;
    } else if (IsAbsolutePath(w) && ContainsChar(w, '.')) {
        if (IsExcludedDocument(w))
            return false;
        std::string e = ExtensionOfLongName(w);
        if (e.empty() || e == "exe")
            return false;
        document = LongPath(w);
        if (document.empty())
            return false;
        target = AssociationTable.Lookup(e);
        if (target.empty() && ask && chooser) {
            // Nobody knows a program for this kind of document: the user
            // is asked once; a program made the default is in the table
            // from now on, so the next document of the kind is not asked for.
            const std::string chosen = chooser->ChooseProgram(document);
            if (!chosen.empty() && ChosenProgramUsable(chosen))
                target = chosen;
        }
        if (target.empty())
            target = kUnknownProgram;
    }
    return !target.empty() && !resolve::HasComma(target) && !resolve::HasComma(document);
}

bool Resolve(const std::string& givenTitle, const std::string& given, bool iconFileGiven, bool ask,
             ResolvedFile* out)
{
    std::string w;
    std::string shortcutTitle;
    const bool fromShortcut = EndsWith(given, ".lnk");
    if (fromShortcut) {
        if (!FollowShortcut(given, w, shortcutTitle))
            return false;
    } else {
        w = given;
    }

    if (w.size() < 2 || w.size() > (size_t)kMaxPathBytes || ContainsChar(w, '*') ||
        ContainsChar(w, '?'))
        return false;

    std::string target, document;
    bool useDefaultIcon = false;
    if (!FindProgramAndDocument(w, iconFileGiven, ask, target, document, useDefaultIcon))
        return false;

    std::string title;
    if (fromShortcut)
        title = shortcutTitle;
    else if (!givenTitle.empty())
        title = givenTitle;
    else if (!document.empty())
        title = FileNamePart(document);
    else
        title = StripExtension(FileNamePart(target));

    out->title = WithoutCommas(title);
    out->target = target;
    out->document = document;
    out->useDefaultIcon = useDefaultIcon;
    return true;
}

} // namespace

bool ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven,
                       bool ask, ResolvedFile* out)
{
    ResolvedFile resolved;
    if (out && Resolve(title, target, iconFileGiven, ask, &resolved)) {
        *out = resolved;
        return true;
    }
    ShowButtonFailure(target, false);
    return false;
}
