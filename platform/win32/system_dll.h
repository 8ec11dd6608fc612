// Functions of the system's DLLs that the exe must not import.
//
// The loader looks for an imported DLL in the exe's own folder before
// System32, unless Windows guards it as a known DLL (the list in
// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs) or the
// manifest's activation context redirects it to the side-by-side store:
// Microsoft's "Dynamic-link library search order",
// https://learn.microsoft.com/windows/win32/dlls/dynamic-link-library-search-order
// The portable copy may be unpacked into Downloads, where a web page can drop
// a file of any name, so a DLL outside those two is taken from here, from
// System32 only, and the exe's import table names none of them
// (cmake/check_imports.cmake fails the build on one).
#pragma once

#include <windows.h>

namespace plat::win32 {

// An exported function's address in the type the caller declares for it;
// null stays null.
template <class F>
F AsFunction(FARPROC address) {
  // Through the generic function type, which the compiler lets us cast freely.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(address));
}

// A function of a system DLL that the process has loaded, looked up at run
// time, so that the program still starts where that Windows lacks it (null then).
template <class F>
F LoadedFunction(const wchar_t* module, const char* name) {
  return AsFunction<F>(GetProcAddress(GetModuleHandleW(module), name));
}

// `name` from `dll` of System32, its dependencies searched there too. The DLL
// stays loaded for the life of the process. A DLL or function that is missing
// raises an Exception that names both and gives the system's reason. Callers
// keep the result in a function-local static, so each is looked up once, at
// its first use.
FARPROC SystemProcedure(const wchar_t* dll, const char* name);

template <class F>
F SystemFunction(const wchar_t* dll, const char* name) {
  return AsFunction<F>(SystemProcedure(dll, name));
}

}  // namespace plat::win32
