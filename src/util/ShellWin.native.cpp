// Host stand-ins: there is no shell, no dialog and no registry to ask.
#include "util/Shell.h"

std::string FindProgram(const std::string&, const std::string&)
{
    return std::string();
}

int ShellOpen(void*, const std::string&, const std::string&, const std::string&, int)
{
    // 0 is not above 32, so callers read it as not started.
    return 0;
}

void OpenInExplorer(bool, void*, const std::string&)
{
}

int ChooseFiles(void*, bool, int, const std::string&, const std::string&, const std::string&, int,
                std::string&, LineList& paths, LineList* refused)
{
    // The lists are reset here too, so no entries of an earlier call stand beside the 0. refused
    // is optional and may be null.
    ResetLines(paths, 200);
    if (refused)
        ResetLines(*refused, 20);
    return 0;
}

std::string SelectProgram(void*, std::string&)
{
    return std::string();
}

std::string ChooseFolder(void*, std::string*)
{
    return std::string();
}

std::string ReadUserRegistryText(const std::string&, const std::string&)
{
    return std::string();
}
