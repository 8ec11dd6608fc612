// footprint_probe: what a running Torvi_Saat.exe holds, asked from outside
// through the system's own accounting, for the footprint and soak benches.
// Prints one line of name=value pairs; a figure the system does not report
// is printed as "-".
//
//   stats [exe]      handles, GDI and USER objects, private bytes, working
//                    set, windows of the program (top-level and child); of
//                    Torvi_Saat.exe unless another exe is named
//   tray-ms <limit>  waits until the splash has gone (the tray icon is shown
//                    just before) and prints the ms since the process began,
//                    and the moment itself in ms since 1970
//   regions [exe]    the program's address space as the system sees it, one
//                    region a line: "start end kind name" in hex, kind image
//                    (name: the module's file name), private or mapped
// <windows.h> first: the other system headers build on its types.
#include <windows.h>
// clang-format off
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kProgram[] = L"Torvi_Saat.exe";
constexpr wchar_t kSplashTitle[] = L"ToRVI RazI 1.0";

const wchar_t* program = kProgram;

DWORD ProgramProcess() {
  DWORD id = 0;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !id;
       more = Process32NextW(snapshot, &entry))
    if (_wcsicmp(entry.szExeFile, program) == 0) id = entry.th32ProcessID;
  CloseHandle(snapshot);
  return id;
}

unsigned long long Ticks(const FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

struct WindowCount {
  DWORD process;
  int windows;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
  ++reinterpret_cast<WindowCount*>(param)->windows;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
  auto* count = reinterpret_cast<WindowCount*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != count->process) return TRUE;
  ++count->windows;
  EnumChildWindows(window, CountChild, param);
  return TRUE;
}

// The handles the process holds, from the system's table of every open
// handle; 0 when the system keeps no such table for others to read.
unsigned long long HandlesOf(DWORD process) {
  struct Entry {  // SYSTEM_HANDLE_TABLE_ENTRY_INFO
    USHORT UniqueProcessId;
    USHORT CreatorBackTraceIndex;
    UCHAR ObjectTypeIndex;
    UCHAR HandleAttributes;
    USHORT HandleValue;
    PVOID Object;
    ULONG GrantedAccess;
  };
  struct Table {
    ULONG Count;
    Entry Handles[1];
  };
  constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
  using Query = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return 0;
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    ULONG needed = 0;
    const NTSTATUS status =
        query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) break;
    if (buffer.size() > (64u << 20)) return 0;
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
  }
  const auto* table = reinterpret_cast<const Table*>(buffer.data());
  unsigned long long count = 0;
  for (ULONG i = 0; i < table->Count; ++i) count += table->Handles[i].UniqueProcessId == process;
  return count;
}

void PrintFigure(const char* name, bool known, unsigned long long value) {
  if (known)
    std::printf("%s=%llu ", name, value);
  else
    std::printf("%s=- ", name);
}

int Stats() {
  const DWORD id = ProgramProcess();
  if (!id) return 1;
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  if (!process) return 1;
  // A live process holds handles, so a count of 0 means "not reported".
  DWORD counted = 0;
  unsigned long long handles = GetProcessHandleCount(process, &counted) ? counted : 0;
  if (!handles) handles = HandlesOf(id);
  // Zero GDI or USER objects is what a system that does not count them
  // reports: a program with a window holds at least one of each.
  const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  const bool memoryKnown =
      GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory) != 0;
  WindowCount count{id, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
  CloseHandle(process);

  PrintFigure("handles", handles != 0, handles);
  PrintFigure("gdi", gdi != 0, gdi);
  PrintFigure("user", user != 0, user);
  PrintFigure("private", memoryKnown && memory.PrivateUsage, memory.PrivateUsage);
  PrintFigure("ws", memoryKnown && memory.WorkingSetSize, memory.WorkingSetSize);
  std::printf("windows=%d\n", count.windows);
  return 0;
}

// Under Wine a 32-bit process's addresses are the Linux process's own, so
// the bench can name each mapping of /proc/PID/smaps by these regions.
int Regions() {
  const DWORD id = ProgramProcess();
  if (!id) return 1;
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  if (!process) return 1;
  std::vector<HMODULE> modules(1024);
  DWORD needed = 0;
  if (!EnumProcessModules(process, modules.data(),
                          static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
    needed = 0;
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  for (const HMODULE module : modules) {
    MODULEINFO info{};
    wchar_t name[MAX_PATH] = L"?";
    if (!GetModuleInformation(process, module, &info, sizeof info)) continue;
    GetModuleBaseNameW(process, module, name, MAX_PATH);
    const auto start = reinterpret_cast<std::uintptr_t>(info.lpBaseOfDll);
    std::printf("%lx %lx image %ls\n", static_cast<unsigned long>(start),
                static_cast<unsigned long>(start + info.SizeOfImage), name);
  }
  MEMORY_BASIC_INFORMATION region{};
  for (std::uintptr_t at = 0x10000; VirtualQueryEx(process, reinterpret_cast<void*>(at), &region,
                                                   sizeof region) == sizeof region;) {
    const auto start = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
    const std::uintptr_t end = start + region.RegionSize;
    if (end <= at) break;
    if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE)
      std::printf("%lx %lx %s -\n", static_cast<unsigned long>(start),
                  static_cast<unsigned long>(end),
                  region.Type == MEM_MAPPED ? "mapped" : "private");
    at = end;
  }
  CloseHandle(process);
  return 0;
}

int TrayMs(DWORD limitMs) {
  const DWORD began = GetTickCount();
  bool seen = false;
  for (;;) {
    const HWND splash = FindWindowW(nullptr, kSplashTitle);
    if (splash && IsWindowVisible(splash)) seen = true;
    if (seen && splash && !IsWindowVisible(splash)) break;
    if (GetTickCount() - began > limitMs) return 1;
    Sleep(2);
  }
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const DWORD id = ProgramProcess();
  const HANDLE process = id ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id) : nullptr;
  FILETIME created, exited, kernel, user;
  if (!process || !GetProcessTimes(process, &created, &exited, &kernel, &user)) return 1;
  CloseHandle(process);
  constexpr unsigned long long kUnixEpoch = 116444736000000000ull;  // 1970 in FILETIME ticks
  std::printf("tray_ms=%llu at_unix_ms=%llu\n", (Ticks(now) - Ticks(created)) / 10000,
              (Ticks(now) - kUnixEpoch) / 10000);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if ((argc == 2 || argc == 3) && std::wcscmp(argv[1], L"stats") == 0) {
    if (argc == 3) program = argv[2];
    return Stats();
  }
  if ((argc == 2 || argc == 3) && std::wcscmp(argv[1], L"regions") == 0) {
    if (argc == 3) program = argv[2];
    return Regions();
  }
  if (argc == 3 && std::wcscmp(argv[1], L"tray-ms") == 0)
    return TrayMs(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
  std::fputs("usage: footprint_probe stats [exe] | regions [exe] | tray-ms <limit ms>\n", stderr);
  return 2;
}
