#pragma once
// Functions of system DLLs that only some uses of the program need (the file
// dialog, ...): importing them would load the DLL, and every DLL it brings,
// into every start, before the first line of the program runs. They are
// looked up the first time they are wanted instead; the DLL stays loaded.
#include "framework/Win.h"

namespace fw {

// The exported function of the DLL of this name in the system folder;
// null when either cannot be found.
FARPROC SystemDllFunction(const wchar_t* dll, const char* function);

// The same, typed: F is the function's pointer type (with its WINAPI).
template <class F> F SystemFunction(const wchar_t* dll, const char* function)
{
    // Through the plain function pointer type, which converts to any other
    // without a cast-function-type complaint.
    using Plain = void (*)();
    return reinterpret_cast<F>(reinterpret_cast<Plain>(SystemDllFunction(dll, function)));
}

} // namespace fw
