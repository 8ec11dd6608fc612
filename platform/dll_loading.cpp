#include "platform/dll_loading.h"

#include "platform/error_codes.h"

namespace plat {

TDllLoading NextDllLoading(TDllLoading tried, std::uint32_t error) {
  // Only the refused flag says the DLL might load another way; a DLL that is
  // missing or damaged is no better by its path alone.
  if (tried == TDllLoading::SearchSystem32 && error == ERROR_INVALID_PARAMETER_)
    return TDllLoading::FullPath;
  return TDllLoading::GiveUp;
}

}  // namespace plat
