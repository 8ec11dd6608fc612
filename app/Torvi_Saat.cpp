// Torvi_Saat: the program's start. The application is initialised and
// titled, the main, settings and About windows are created in that order,
// and the message loop runs until the main window is closed.
#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "platform/application.h"
#include "settings/Ayarlar.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  plat::TApplication application;
  application.Initialize();
  application.SetTitle(ProgramAdi);
  application.CreateForm(frmAna);
  application.CreateForm(frmAyarlar);
  application.CreateForm(frmHakkinda);
  application.Run();
  return 0;
}
