// TfrmAna: the key combination that asks for the time from anywhere on the
// desktop, as "Saati Söyle..!" does.
#include "app/Torvi.h"
#include "platform/text.h"
#include "settings/Ayarlar_ini.h"

using namespace plat;

bool TfrmAna::KisayolAl(const TKisayol& kisayol) {
  return Kisayol->SetKey(kisayol.Degistirici, kisayol.Tus);
}

void TfrmAna::KayitliKisayoluAl() {
  if (KisayolAl(EkAyarlar.Kisayol)) return;
  // Told once, where the clock speaks; the clock runs on without it.
  BalonuGoster(Ansi(KisayolBaskasinda(EkAyarlar.Kisayol) + " Saat, onsuz çalışmayı sürdürüyor."),
               NIIF_INFO_);
}

void TfrmAna::KisayolBasildi(TObject* Sender) { adas1Click(Sender); }
