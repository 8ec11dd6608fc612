// TfrmAna: the chime that ends on second 00 of an announced minute, so the
// voice (or the first strike) still starts on the minute. Its timer starts
// it its own length early; what to play is decided then, from the settings
// in memory and the quiet rules as they will stand at that minute.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/kernel.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/Zil.h"

using namespace plat;

namespace {

std::int64_t GunMs(TDateTime an) { return DaysToMs(an - std::floor(an)) % kMsPerDay; }

}  // namespace

AnsiString TfrmAna::ZilYukle() {
  // A chime chosen anew replaces the old one and its aim.
  tmrZil->SetEnabled(false);
  YukluZil = ZilSesiniOku(AppDataDir(), EkAyarlar.Zil);
  if (YukluZil.Sure > 0) ZilIlkKurulus();
  return YukluZil.Sorun;
}

void TfrmAna::ZilIlkKurulus() {
  // At the next start ahead: an event never chimes unless it is due.
  TZilAni an;
  an.GunMs = GunMs(Now());
  an.ZilMs = YukluZil.Sure;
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
  an.ZilMs = YukluZil.Sure;
  an.Bos = istenir && !tmrSaatOku->Enabled() && tik >= SesBitisi;
  // The shell is asked only for a chime that may start now; a take being
  // recorded keeps the chime out of it, as it keeps the voice.
  const TDateTime duyuru = UtcNow() + static_cast<double>(duyuruMs - gunMs) / kMsPerDay;
  an.Sessiz =
      an.Bos && ((frmKayit && frmKayit->Kaydediyor()) ||
                 !BildirimIzni(EkAyarlar, duyuru, QueryUserNotificationState(), true, true).Konus);
  const TZilZamani karar = ZilZamani(an);
  ZilKur(karar.BeklemeMs);
  if (karar.Karar == TZilKarari::Cal) ZilCal(YukluZil, EkAyarlar.SesDuzeyi);
}

void TfrmAna::ZilCal(const TZilSesi& zil, int duzey) {
  if (zil.Goruntu) {
    Ses.PlayImage(zil.Goruntu, duzey);
  } else if (zil.Yerlesik) {
    Ses.Play(("#" + std::to_string(zil.Yerlesik->Kaynak)).c_str(), HInstance(), duzey);
  }
  AraSesBitisi = SesBitisi = TickCount64() + static_cast<std::uint64_t>(zil.Sure);
}

bool TfrmAna::ZiliDinlet(const TZilSesi& zil, int duzey) {
  if (Konusuyor() || zil.Sure == 0) return false;
  ZilCal(zil, duzey);
  return true;
}

void TfrmAna::AraSesiDurdur() {
  if (TickCount64() >= AraSesBitisi) return;
  Ses.Stop();
  AraSesBitisi = SesBitisi = TickCount64();
}
