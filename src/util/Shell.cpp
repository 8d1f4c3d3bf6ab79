/*
 * Decides which program opens a document, how the document is put on the command line, and which
 * full paths a file dialog's answer names. OpenWithProgram checks both paths, picks a working
 * folder, then hands a folder meant for Explorer to OpenInExplorer and everything else to
 * ShellOpen with the text from ParametersForDocument. Whatever needs the system itself is asked
 * through the functions of Shell.h, so the code here is string and path work.
 */
#include "util/Shell.h"

#include "util/Globals.h"
#include "util/Mbcs.h"
#include "util/Path.h"

std::string ProgramForDocument(const std::string& path)
{
    if (path.size() < 3 || path.size() > (std::size_t)kMaxPathBytes)
        return std::string();
    std::string folder = path;
    // ParentFolder edits its argument, hence the copy. A path that is not absolute has no parent
    // to search from, so WindowsFolder stands in.
    if (!ParentFolder(folder))
        folder = WindowsFolder;
    std::string program = FindProgram(path, folder);
    if (program.empty() || program.size() > (std::size_t)kMaxPathBytes)
        return std::string();
    if (IsAbsolutePath(program))
        return EndsWith(program, ".exe") ? LongPath(program) : std::string();
    // The first answer may be a bare name instead of a full path. It is looked up once more, and
    // only an absolute .exe path counts.
    program = FindProgram(program, folder);
    if (IsAbsolutePath(program) && EndsWith(program, ".exe"))
        return LongPath(program);
    return std::string();
}

std::string ParametersForDocument(const std::string& document)
{
    std::string text = CutToBytes(document, kMaxPathBytes);
    if (text.empty() || !ContainsChar(text, ' '))
        return text;
    if (EndsWith(text, ".hlp")) {
        // Without short names on the volume the short form is empty or still
        // holds the space; quoting is then the only way to pass the file.
        std::string shortForm = ShortPath(text);
        if (!shortForm.empty() && !ContainsChar(shortForm, ' '))
            return shortForm;
    }
    return "\"" + text + "\"";
}

std::string ExplorerParameters(bool folderWithoutTree, const std::string& path, bool isFolder)
{
    std::string parameters = folderWithoutTree ? "" : "/e, ";
    if (isFolder)
        return parameters + "\"" + path + "\"";
    return parameters + "/select, \"" + path + "\"";
}

int OpenWithProgram(void* owner, const std::string& program, const std::string& document,
                    int showCommand, bool folderWithoutTree)
{
    if (program.empty() || program.size() > (std::size_t)kMaxPathBytes ||
        document.size() > (std::size_t)kMaxPathBytes || !FileExists(program))
        return 0;
    if (!document.empty() && !FileExists(document))
        return 0;
    std::string folder = IsAbsolutePath(document) ? document : program;
    if (!ParentFolder(folder))
        folder.clear();
    if (folder.size() < 3)
        folder = WindowsFolder;
    if (EndsWith(program, "\\explorer.exe") && IsFolder(document)) {
        // OpenInExplorer returns nothing, so 33, the lowest code that reads as started, is
        // answered for it.
        OpenInExplorer(folderWithoutTree, owner, document);
        return 33;
    }
    return ShellOpen(owner, program, ParametersForDocument(document), folder, showCommand);
}

int CollectChosenFiles(const std::vector<std::string>& pieces, int n, std::string& folder,
                       LineList& paths)
{
    ResetLines(paths, 200);
    if (pieces.empty() || n < 1)
        return 0;
    if (pieces.size() == 1) {
        std::string path = pieces[0];
        std::string parent = path;
        if (path.size() > (std::size_t)kMaxPathBytes || !ParentFolder(parent))
            return 0;
        folder = parent;
        paths.Add(path);
        return 1;
    }
    std::string base = pieces[0];
    for (std::size_t i = 1; i < pieces.size() && paths.Count() < n; ++i) {
        if (pieces[i].empty())
            continue;
        std::string path = pieces[i];
        // "C:\" and "a.txt" give "C:\a.txt"; "C:\dir" needs the separator added.
        if (!IsAbsolutePath(path))
            path = EndsWithChar(base, '\\') ? base + path : base + "\\" + path;
        if (path.size() <= (std::size_t)kMaxPathBytes)
            paths.Add(path);
    }
    // When no path was kept, the caller's folder stays as it was.
    if (paths.Count() > 0)
        folder = base;
    return paths.Count();
}
