// Torvi_Saat: the program's start.
#include "app/Torvi.h"
#include "platform/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  plat::TApplication application;
  TorviSaat(application);
  return 0;
}
