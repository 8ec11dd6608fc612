// The way a System32 DLL is loaded after the system refused the last one.
#include <gtest/gtest.h>

#include "platform/dll_loading.h"
#include "platform/error_codes.h"
#include "platform/kernel.h"

namespace {

using plat::TDllLoading;

// The decision depends on the way just tried and its error code alone, so the cases need no real
// DLL. Of the errors here, the invalid parameter is the one that speaks of the flag and not of the
// DLL, so a second way can help. After the full path there is nothing left to try, which keeps a
// caller's loop to two attempts.
TEST(PlatformDllLoading, OnlyARefusedSearchFlagFallsBackToTheFullPath) {
  struct Case {
    const char* name;
    TDllLoading tried;
    std::uint32_t error;
    TDllLoading next;
  };
  constexpr std::uint32_t kModNotFound = 126, kProcNotFound = 127, kBadExeFormat = 193;
  const Case cases[] = {
      {"Windows 7 without the update refuses the flag", TDllLoading::SearchSystem32,
       plat::ERROR_INVALID_PARAMETER_, TDllLoading::FullPath},
      {"a missing DLL", TDllLoading::SearchSystem32, kModNotFound, TDllLoading::GiveUp},
      {"a DLL's missing dependency", TDllLoading::SearchSystem32, kProcNotFound,
       TDllLoading::GiveUp},
      {"a damaged DLL", TDllLoading::SearchSystem32, kBadExeFormat, TDllLoading::GiveUp},
      {"access denied", TDllLoading::SearchSystem32, plat::ERROR_ACCESS_DENIED_,
       TDllLoading::GiveUp},
      {"the full path refused too", TDllLoading::FullPath, plat::ERROR_INVALID_PARAMETER_,
       TDllLoading::GiveUp},
      {"the full path finds no DLL", TDllLoading::FullPath, kModNotFound, TDllLoading::GiveUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::NextDllLoading(c.tried, c.error), c.next);
  }
}

}  // namespace
