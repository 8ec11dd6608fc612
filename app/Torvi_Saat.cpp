// Torvi_Saat: the program's start, run by the backend's entry point.
#include "app/Torvi.h"
#include "platform/application.h"

int plat::ProgramMain() {
  plat::TApplication application;
  TorviSaat(application);
  return 0;
}
