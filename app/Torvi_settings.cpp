// TfrmAna: the clock's reload of the settings. Records 1 to 3 go into
// AyarKaydi and into the settings window, shown or hidden, so the clock and
// the window follow what is stored, not what is chosen and not yet saved.
#include "app/Torvi.h"
#include "settings/Ayarlar.h"

void TfrmAna::AyarlariYukle() {
  AyarDosyasiniYenidenAc();
  frmAyarlar->IlkUcAyariGoster();
}
