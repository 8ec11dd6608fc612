# Fails when the exe's import table names a DLL that Windows might take from
# the exe's own folder. The loader looks there first for every imported DLL
# but those it guards: the known DLLs, which always come from System32, and
# the DLLs that the manifest's activation context redirects to the
# side-by-side store (Microsoft, "Dynamic-link library search order",
# https://learn.microsoft.com/windows/win32/dlls/dynamic-link-library-search-order;
# the known DLLs of a system are the values of
# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs).
#   cmake -DOBJDUMP=<the toolchain's objdump> -DEXE=<exe> -P check_imports.cmake
# Any other system DLL is loaded at run time from System32 only
# (platform/win32/system_dll.h).

cmake_minimum_required(VERSION 3.25)

# Known DLLs on every Windows the clock supports, from 7 to 11; add a name
# only after finding it in that key on each of them.
set(known_dlls kernel32 user32 gdi32 advapi32 shell32 ole32 msvcrt shlwapi)
# Common controls 6 comes from the side-by-side store as long as the exe's
# own manifest asks for it.
set(side_by_side_dlls comctl32)
set(side_by_side_assembly "name=\"Microsoft\\.Windows\\.Common-Controls\"")

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed (${rc})")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${EXE}: no import table found in the output of ${OBJDUMP}")
endif()

file(STRINGS "${EXE}" manifest_asks REGEX "${side_by_side_assembly}")
set(unguarded)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(name IN_LIST known_dlls)
    continue()
  endif()
  if(name IN_LIST side_by_side_dlls AND manifest_asks)
    continue()
  endif()
  list(APPEND unguarded "${dll}")
endforeach()

if(unguarded)
  list(REMOVE_DUPLICATES unguarded)
  list(JOIN unguarded ", " unguarded)
  message(FATAL_ERROR "${EXE} imports DLLs that Windows may load from the exe's folder: "
    "${unguarded}. Load them from System32 at run time (platform/win32/system_dll.h); "
    "comctl32 is guarded only while the manifest asks for the common controls.")
endif()
