#include "settings/Sessizlik.h"

#include <cmath>

using namespace plat;

namespace {

std::int64_t GunOf(std::int64_t ms) {
  return ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
}

// Monday to Friday; day 0 (30 December 1899) was a Saturday.
bool HaftaIci(std::int64_t gun) {
  const auto haftaGunu = ((gun % 7) + 7 + 6) % 7;  // 0 = Sunday
  return haftaGunu >= 1 && haftaGunu <= 5;
}

bool MesgulDurum(TUserNotificationState durum) {
  switch (durum) {
    case TUserNotificationState::Busy:
    case TUserNotificationState::RunningD3DFullScreen:
    case TUserNotificationState::PresentationMode:
    case TUserNotificationState::App:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool SessizSaatte(const TEkAyarlar& a, TDateTime simdi) {
  if (!a.SessizSaatler) return false;
  const std::int64_t ms = DaysToMs(simdi);
  const std::int64_t gun = GunOf(ms);
  const auto dakika = static_cast<int>((ms - gun * kMsPerDay) / kMsPerMinute);
  // A range belongs to the day it starts on.
  auto gunUyar = [&](std::int64_t baslangicGunu) {
    return !a.YalnizHaftaIci || HaftaIci(baslangicGunu);
  };
  const int bas = a.SessizBaslangic, bit = a.SessizBitis;
  if (bas < bit) return dakika >= bas && dakika < bit && gunUyar(gun);
  if (dakika >= bas) return gunUyar(gun);
  if (dakika < bit) return gunUyar(gun - 1);
  return false;
}

bool Susturulmus(const TEkAyarlar& a, TDateTime simdiUtc) {
  if (!a.SusturmaBitisi) return false;
  const std::int64_t kalan = DaysToMs(*a.SusturmaBitisi) - DaysToMs(simdiUtc);
  return kalan > 0 && kalan <= kMsPerDay;
}

TBildirimIzni BildirimIzni(const TEkAyarlar& a, TDateTime anUtc, TUserNotificationState durum,
                           bool zamanli, bool sesAcik) {
  if (!zamanli) return {true, true, NIIF_INFO_ | (sesAcik ? NIIF_NOSOUND_ : 0)};
  const bool sessiz = SessizSaatte(a, UtcToLocal(anUtc)) || Susturulmus(a, anUtc);
  bool konus = !sessiz, balon = !sessiz || a.SessizkenBalon;
  const bool isteRagmen = (MesgulDurum(durum) && a.MesgulkenSessiz) ||
                          (durum == TUserNotificationState::NotPresent && a.YokkenSessiz);
  if (isteRagmen) konus = balon = false;
  // The system's sound only where it is the announcement's one sound.
  const bool sesiz = (sesAcik && konus) || sessiz || isteRagmen;
  return {konus, balon, NIIF_INFO_ | NIIF_RESPECT_QUIET_TIME_ | (sesiz ? NIIF_NOSOUND_ : 0)};
}

int SessizlikSonu(const TEkAyarlar& a) { return a.SessizSaatler ? a.SessizBitis : 7 * 60; }

TDateTime SusturmaSonu(const TEkAyarlar& a, TDateTime simdiUtc, TSusturma secim) {
  const std::int64_t ms = DaysToMs(simdiUtc);
  std::int64_t son;
  switch (secim) {
    case TSusturma::BirSaat:
      son = ms + 60 * kMsPerMinute;
      break;
    case TSusturma::UcSaat:
      son = ms + 180 * kMsPerMinute;
      break;
    default: {
      const std::int64_t yerel = DaysToMs(UtcToLocal(simdiUtc));
      std::int64_t sonYerel = GunOf(yerel) * kMsPerDay + SessizlikSonu(a) * kMsPerMinute;
      if (sonYerel <= yerel) sonYerel += kMsPerDay;
      son = DaysToMs(LocalToUtc(static_cast<double>(sonYerel) / kMsPerDay));
      break;
    }
  }
  son = (son + kMsPerMinute - 1) / kMsPerMinute * kMsPerMinute;  // up to a whole minute
  return static_cast<double>(son) / kMsPerDay;
}

std::string SaateKadar(int dakika) {
  // The ending of the dative after the last word spoken: one to nine, then
  // the tens, and "sıfır" for a whole midnight.
  static constexpr const char* kBirler[] = {"'a", "'e",  "'ye", "'e", "'e",
                                            "'e", "'ya", "'ye", "'e", "'a"};
  static constexpr const char* kOnlar[] = {"'a", "'a", "'ye", "'a", "'a", "'ye"};
  const int saat = dakika / 60, dk = dakika % 60;
  const int son = dk != 0 ? dk : saat;
  const char* ek = son % 10 != 0 ? kBirler[son % 10] : kOnlar[son / 10];
  return SaatMetni(dakika) + ek;
}
