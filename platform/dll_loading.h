// How a DLL of System32 is loaded (platform/win32/system_dll.h), chosen from
// what the system said to the last way tried, so that the choice is tested
// where no Windows refuses the first way.
#pragma once

#include <cstdint>

namespace plat {

enum class TDllLoading : std::uint8_t {
  // The full System32 path with LOAD_LIBRARY_SEARCH_SYSTEM32, so that its
  // dependencies come from there too: the first way.
  SearchSystem32,
  // The full System32 path with LOAD_WITH_ALTERED_SEARCH_PATH, whose
  // dependencies are looked for beside it first: for a Windows 7 without
  // update KB2533623, which refuses the flag as an invalid parameter.
  FullPath,
  // No way is left: the system's error is the answer.
  GiveUp,
};

// What to try after `tried` failed with the system's error code `error`.
TDllLoading NextDllLoading(TDllLoading tried, std::uint32_t error);

}  // namespace plat
