// A stand-in program for the launch tests (a windowed program without a
// window): it writes how it was started to
// a file beside itself, named after its own file with ".txt" appended
// (recordargs.exe -> recordargs.exe.txt), in UTF-8:
//   cmdline=<the whole command line>
//   cwd=<the working folder>
//   argc=<number of arguments after the program>
//   arg1=<first argument as the C runtime splits it> ...
// A copy under another name records into its own file. The record is
// written to a temporary file first and then renamed, so a reader never
// sees half of it.
#include <windows.h>
#include <shellapi.h>

#include <string>

static std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out((size_t)n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n, nullptr, nullptr);
    return out;
}

int wmain()
{
    wchar_t self[MAX_PATH * 2] = {};
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2)
        return 1;
    std::wstring record = std::wstring(self) + L".txt";
    std::wstring temporary = record + L".tmp";

    const wchar_t* commandLine = GetCommandLineW();
    wchar_t cwd[MAX_PATH * 2] = {};
    GetCurrentDirectoryW(MAX_PATH * 2, cwd);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &argc);

    std::string text = "cmdline=" + Utf8(commandLine) + "\r\n";
    text += "cwd=" + Utf8(cwd) + "\r\n";
    text += "argc=" + std::to_string(argc > 0 ? argc - 1 : 0) + "\r\n";
    for (int i = 1; argv && i < argc; ++i)
        text += "arg" + std::to_string(i) + "=" + Utf8(argv[i]) + "\r\n";
    if (argv)
        LocalFree(argv);

    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != text.size())
        return 3;
    return MoveFileExW(temporary.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
