// The settings record and the settings file: 8-byte records, record n at
// byte 8n, record 0 never used. A save writes records 1 to 4 in stages and
// every load takes field k from record k.
#include <cstdint>
#include <utility>

#include "common/names.h"
#include "platform/error_codes.h"
#include "platform/errors.h"
#include "platform/kernel.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"

using namespace plat;

TAyarKaydi AyarKaydi;
TRecordFile AyarDosyasi(sizeof(TAyarKaydi));

namespace {

// The clock's reload has told the user once that the file stays shut.
bool kapaliBildirildi = false;

// The codes with which Windows refuses to let a file be written where it
// is: access denied (a read-only file, a protected folder), a
// write-protected medium, a network share that may only be read. A file
// held by another program (a sharing or lock violation) is another matter:
// it comes free again.
bool Yazilamaz(int code) {
  const auto kod = static_cast<std::uint32_t>(code);
  return kod == ERROR_ACCESS_DENIED_ || kod == ERROR_WRITE_PROTECT_ ||
         kod == ERROR_NETWORK_ACCESS_DENIED_;
}

std::string DosyaYolu(const std::string& folder) { return folder + "\\" + AyarDosyaAdi; }

// The folder under the user's application data; empty when there is none.
std::string KullaniciKlasoru() {
  const std::string appData = AppDataDir();
  return appData.empty() ? std::string() : appData + "\\" + AyarKlasoruAdi;
}

// Opens the settings file in `folder` into AyarDosyasi; 0, or the code of
// the creation when the file could be neither opened nor created.
int AyarDosyasiniAcIn(const std::string& folder) {
  AyarDosyasi.Assign(DosyaYolu(folder));
  if (AyarDosyasi.Reset() == 0) return 0;
  // Whatever kept the open from working, a file that is there keeps the
  // user's settings: only an absent one is created.
  return AyarDosyasi.OpenOrCreate();
}

// Opens the user's copy when a save has gone into it. An earlier version
// made an empty one wherever the file beside the executable could not be
// written: that one holds no choices.
bool KaydedilmisKopyayiAc(const std::string& folder) {
  if (folder.empty() || !FileExists(DosyaYolu(folder)) || AyarDosyasiniAcIn(folder) != 0)
    return false;
  try {
    return AyarDosyasi.FileSizeBytes() > 0;
  } catch (const EInOutError&) {
    return false;
  }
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

// The first save into a file that may only be read: its records go to the
// user's copy, so that what this save does not write keeps the choices
// read so far, and the settings live there from now on, the INI file's
// with them. Where that fails the files read so far stay in use, and the
// save fails with the code.
void KullaniciKopyasinaGec() {
  const std::string folder = KullaniciKlasoru();
  if (folder.empty()) return;  // the write fails as the file refuses it
  ForceDirectory(folder);
  // First, so that a copy refused leaves nothing of the move written.
  EkAyarlariTasi(folder);
  {
    TRecordFile kopya(sizeof(TAyarKaydi));
    kopya.Assign(DosyaYolu(folder));
    if (const int code = kopya.OpenOrCreate()) throw EInOutError(code);
    const std::int64_t kayitlar = AyarDosyasi.FileSizeBytes() / std::int64_t{sizeof(TAyarKaydi)};
    for (std::int64_t n = 0; n < kayitlar; ++n) {
      TAyarKaydi kayit;
      AyarDosyasi.Seek(n);
      AyarDosyasi.Read(&kayit);
      kopya.Seek(n);
      kopya.Write(&kayit);
    }
  }
  if (const int code = AyarDosyasiniAcIn(folder)) throw EInOutError(code);
}

}  // namespace

void AyarDosyasiniAc() {
  const std::string exeFolder = ExtractFileDir(ExeName());
  if (!Yazilamaz(AyarDosyasiniAcIn(exeFolder))) return;
  // The file beside the executable cannot be written here (a protected
  // folder, a read-only file, a write-protected stick): the user's copy,
  // once a save has made it, holds the latest choices.
  const std::string userFolder = KullaniciKlasoru();
  if (KaydedilmisKopyayiAc(userFolder)) return;
  // Choices that can be read are the user's all the same; the first save
  // takes them to the user's folder.
  AyarDosyasi.Assign(DosyaYolu(exeFolder));
  if (AyarDosyasi.ResetReadOnly() == 0 || userFolder.empty()) return;
  ForceDirectory(userFolder);
  AyarDosyasiniAcIn(userFolder);
}

bool AyarDosyasiniYenidenAc() {
  if (AyarDosyasi.IsOpen()) return true;
  AyarDosyasiniAc();
  if (AyarDosyasi.IsOpen()) {
    kapaliBildirildi = false;
    return true;
  }
  return !std::exchange(kapaliBildirildi, true);
}

void AyarDosyasiniBirak() {
  AyarDosyasi.Assign("");
  kapaliBildirildi = false;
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

void YazilabilirKlasoreGec() {
  if (AyarDosyasi.ReadOnly()) KullaniciKopyasinaGec();
}

void AyarYaz(int n) {
  YazilabilirKlasoreGec();
  AyarDosyasi.Seek(n);
  AyarDosyasi.Write(&AyarKaydi);
}
