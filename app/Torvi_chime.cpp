// TfrmAna: the chime that ends on second 00 of an announced minute, so the
// voice (or the first strike) still starts on the minute. Its timer starts
// it its own length early; what to play is decided then, from the settings
// in memory and the quiet rules as they will stand at that minute.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Torvi.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/kernel.h"
#include "platform/text.h"
#include "platform/wave_check.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPaketi.h"
#include "settings/Zil.h"

using namespace plat;

namespace {

constexpr std::int64_t kGunMs = 86400000;
// A file of 10 s at 48 kHz, 16 bits, stereo, with room for its chunks.
constexpr std::size_t kZilDosyaSiniri = kEnUzunZilMs * 192 + 64 * 1024;

std::int64_t GunMs(TDateTime an) { return std::llround((an - std::floor(an)) * kGunMs) % kGunMs; }

AnsiString OkumaSorunu(int kod) {
  if (kod == ERROR_FILE_NOT_FOUND_ || kod == ERROR_PATH_NOT_FOUND_) return Ansi("eksik");
  if (kod == ERROR_FILE_TOO_LARGE_) return Ansi("çok büyük");
  return Ansi("okunamadı");
}

}  // namespace

AnsiString TfrmAna::ZilYukle() {
  ZilGoruntusu.reset();
  ZilSuresi = 0;
  const TZil& zil = EkAyarlar.Zil;
  if (const TYerlesikZil* yerlesik = YerlesikZil(zil)) {
    ZilSuresi = yerlesik->Sure;
    ZilIlkKurulus();
    return {};
  }
  if (zil.Tur != TZil::TTur::Dosya) return {};
  const auto sorun = [&zil](const AnsiString& neden) {
    return Ansi("Zil \"" + zil.Ad + "\" ") + neden + Ansi("; saat zilsiz konuşuyor.");
  };
  const std::string yol = ZilDosyasi(AppDataDir(), zil);
  if (yol.empty()) return sorun(Ansi("bulunamadı"));
  TFileBytes okunan = ReadWholeFile(yol, kZilDosyaSiniri);
  if (okunan.Error != 0) return sorun(OkumaSorunu(okunan.Error));
  const TWaveCheck sonuc = CheckWave(okunan.Bytes, kEnUzunZilMs);
  if (!sonuc) return sorun(SesSorunuMetni(sonuc.Fault));
  okunan.Bytes.resize(sonuc.ImageSize);
  ZilGoruntusu = std::make_shared<const std::vector<std::uint8_t>>(std::move(okunan.Bytes));
  ZilSuresi = static_cast<std::int32_t>(sonuc.LengthMs);
  ZilIlkKurulus();
  return {};
}

void TfrmAna::ZilIlkKurulus() {
  // At the next start ahead: an event never chimes unless it is due.
  TZilAni an;
  an.GunMs = GunMs(Now());
  an.ZilMs = ZilSuresi;
  ZilKur(ZilZamani(an).BeklemeMs);
}

void TfrmAna::ZilKur(std::uint32_t aralik) {
  if (tmrZil->Interval() == aralik) tmrZil->Restart();
  tmrZil->SetInterval(aralik);
  tmrZil->SetEnabled(true);
  ZilKurulusu = TickCount64();
}

void TfrmAna::tmrZilTimer(TObject* /*Sender*/) {
  const TDateTime simdi = Now();
  const std::int64_t gunMs = GunMs(simdi);
  const std::int64_t duyuruMs = DuyurulacakDakika(gunMs);
  const auto dakikaGun = static_cast<int>(duyuruMs / 60000 % 1440);
  const TDuyuruPlani plan =
      DuyuruPlani(TDuyuruTuru::Zamanli, dakikaGun / 60, dakikaGun % 60, EkAyarlar.Zil,
                  EkAyarlar.YalnizZil, AyarKaydi.Sessiz == "0", true);
  // A request waiting or the boot greeting's minute: they never chime.
  const bool istenir = plan.Zil && !AcilisModu && !SimdiSoyle && !AcilisAyarlari &&
                       DakikaDuyurulur(StrToIntDef(AyarKaydi.SaatAyar.view(), 0),
                                       EkAyarlar.Ceyrekler, dakikaGun % 60);
  const std::uint64_t tik = TickCount64();
  TZilAni an;
  an.GunMs = gunMs;
  an.Tik = tik;
  an.Beklenen = ZilKurulusu + tmrZil->Interval();
  an.ZilMs = ZilSuresi;
  an.Bos = istenir && !tmrSaatOku->Enabled() && tik >= SesBitisi;
  // The shell is asked only for a chime that may start now; a take being
  // recorded keeps the chime out of it, as it keeps the voice.
  const TDateTime duyuru = simdi + static_cast<double>(duyuruMs - gunMs) / kGunMs;
  an.Sessiz =
      an.Bos && ((frmKayit && frmKayit->Kaydediyor()) ||
                 !BildirimIzni(EkAyarlar, duyuru, QueryUserNotificationState(), true, true).Konus);
  const TZilZamani karar = ZilZamani(an);
  ZilKur(karar.BeklemeMs);
  if (karar.Karar != TZilKarari::Cal) return;
  if (ZilGoruntusu) {
    Ses.PlayImage(ZilGoruntusu, EkAyarlar.SesDuzeyi);
  } else if (const TYerlesikZil* yerlesik = YerlesikZil(EkAyarlar.Zil)) {
    Ses.Play(("#" + std::to_string(yerlesik->Kaynak)).c_str(), HInstance(), EkAyarlar.SesDuzeyi);
  }
  ZilBitisi = SesBitisi = tik + static_cast<std::uint64_t>(ZilSuresi);
}

void TfrmAna::ZilDurdur() {
  if (TickCount64() >= ZilBitisi) return;
  Ses.Stop();
  ZilBitisi = SesBitisi = TickCount64();
}
