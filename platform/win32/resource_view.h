#pragma once
// A resource of the exe read through a view of its file, apart from its
// loaded image: the pages the view brings in leave the process with it,
// where the image's would stay as long as the program runs, counted as its own.
#include <windows.h>

#include "platform/backend.h"

namespace plat::win32 {

// The bytes of the resource `found` of `module` and the view that holds
// them. Nothing (no view) when the resource is not the exe's, or its file
// cannot be mapped. The caller checks that the bytes are what it expects:
// a file put in the exe's place since it started holds something else there.
backend::TFileView ExeResourceView(HMODULE module, HRSRC found);

}  // namespace plat::win32
