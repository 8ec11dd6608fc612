# The layers of the source tree: the folders of each, and the layers whose
# headers it may include besides its own. A layer sees only what lies below
# it, and a backend's headers are seen by the backend, the tests of the
# simulated desktop and the tools built for real Windows only; the system's
# own headers likewise (BELMORA_WIN32_LAYERS). The build
# (CMakeLists.txt) makes a target of each layer that goes into a program;
# cmake/check_layers.cmake fails the build on an include that breaks these.
set(BELMORA_LAYERS
  common platform platform_sim platform_win32 components settings about app
  test_support unit_tests fuzz bench wine_tools)

# The program's fixed names and its resources' ids.
set(common_FOLDERS common resources)
set(common_SEES)
# The class library the units are written against, and its two backends.
# It sees nothing of the program's: the program hands it its look (colours,
# faces) through the window layouts.
set(platform_FOLDERS platform)
set(platform_SEES)
set(platform_sim_FOLDERS platform/sim)
set(platform_sim_SEES platform)
set(platform_win32_FOLDERS platform/win32)
set(platform_win32_SEES platform)
# The program's units.
set(components_FOLDERS components)
set(components_SEES common platform)
set(settings_FOLDERS settings)
set(settings_SEES common platform)
set(about_FOLDERS about)
set(about_SEES common platform)
set(app_FOLDERS app)
set(app_SEES common platform components settings about)
# What the tests and the figures share, their own code, and the helper exes
# that drive the real program under Wine.
set(test_support_FOLDERS tests/support)
set(test_support_SEES common platform platform_sim)
set(unit_tests_FOLDERS tests/unit)
set(unit_tests_SEES common platform platform_sim components settings about app test_support)
set(fuzz_FOLDERS tests/fuzz)
set(fuzz_SEES common platform platform_sim components settings about app test_support)
set(bench_FOLDERS bench)
set(bench_SEES
  common platform platform_sim platform_win32 components settings about app test_support)
set(wine_tools_FOLDERS tests/wine)
set(wine_tools_SEES common platform platform_win32)

# Win32 stays behind the backend: only these layers include the system's
# headers (below), the backend and the tools built for real Windows only (the
# helper exes under Wine, the figures' probes). The portable interface
# declares its own types, messages and keys, so no other layer sees Win32.
set(BELMORA_WIN32_LAYERS platform_win32 wine_tools bench)
set(BELMORA_WIN32_HEADERS
  windows.h winuser.h winbase.h windef.h windowsx.h winternl.h shellapi.h shlobj.h
  knownfolders.h mmsystem.h commctrl.h uxtheme.h oleacc.h psapi.h tlhelp32.h initguid.h)

# The folders that #include "..." searches after the including file's own.
set(BELMORA_INCLUDE_ROOTS . resources)
