// The settings record and the settings file: 8-byte records, record n at
// byte 8n, record 0 never used. A save writes records 1 to 4 in stages and
// every load takes field k from record k.
#include "app/Torvi.h"
#include "platform/kernel.h"
#include "settings/Ayarlar.h"

using namespace plat;

TAyarKaydi AyarKaydi;
TRecordFile AyarDosyasi(sizeof(TAyarKaydi));

namespace {

// Opens the settings file in `folder` into AyarDosyasi; 0, or the code of
// the creation when the file could be neither opened nor created.
int AyarDosyasiniAcIn(const std::string& folder) {
  AyarDosyasi.Assign(folder + "\\" + AyarDosyaAdi);
  if (AyarDosyasi.Reset() == 0) return 0;
  // Whatever kept the open from working, a file that is there keeps the
  // user's settings: only an absent one is created.
  return AyarDosyasi.OpenOrCreate();
}

// The settings window's choices at creation; start with Windows as the
// registry has it, so that a first save switches nothing on unasked.
TAyarKaydi IlkAyarlar() {
  TAyarKaydi kayit;
  kayit.SaatAyar = "4";
  kayit.BalonGoster = "1";
  kayit.Sessiz = "0";
  kayit.Otomatik = OtomatikBasliyor(ProgramAdi) ? "1" : "0";
  return kayit;
}

}  // namespace

void AyarDosyasiniAc() {
  if (AyarDosyasiniAcIn(ExtractFileDir(ExeName())) != ERROR_ACCESS_DENIED_) return;
  // A folder the user may not write (one under Program Files): the settings
  // live in the user's profile instead.
  const std::string appData = AppDataDir();
  if (appData.empty()) return;
  const std::string folder = appData + "\\" + AyarKlasoruAdi;
  ForceDirectory(folder);
  AyarDosyasiniAcIn(folder);
}

std::string AyarKlasoru() { return ExtractFileDir(AyarDosyasi.Path()); }

void AyarOku(int n) {
  // A file that has never been saved into (a fresh install) is not damaged:
  // it holds the choices the user has not yet made.
  if (AyarDosyasi.FileSizeBytes() == 0) {
    AyarKaydi = IlkAyarlar();
    return;
  }
  AyarDosyasi.Seek(n);
  AyarDosyasi.Read(&AyarKaydi);
}

void AyarYaz(int n) {
  AyarDosyasi.Seek(n);
  AyarDosyasi.Write(&AyarKaydi);
}
