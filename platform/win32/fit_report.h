#pragma once
// The test build's report of how its windows fit their texts (fit_report.cpp).

namespace plat::win32 {

#ifdef BELMORA_TEST_HOOKS
// When BELMORA_FIT_REPORT names a file: from now on, each shown window of
// this thread is written there whenever what it shows changes.
void StartFitReport();
#endif

}  // namespace plat::win32
