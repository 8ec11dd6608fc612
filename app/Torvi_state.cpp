// The main window's shared state, and the one reset of every unit's state.
#include "app/Torvi_state.h"

#include "about/Hakkinda.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"

using namespace plat;

ShortString<1> SaatOnlar, SaatBirler, DakikaOnlar, DakikaBirler, SaniyeOnlar, SaniyeBirler;
std::uint64_t SaatKurulusu = 0;
std::uint64_t ZilKurulusu = 0;
bool SimdiSoyle = false;
TDateTime SonIstek = 0;
bool AcilisModu = false;
bool AcilisAyarlari = false;
std::int32_t BeklemeSayaci = 0;
std::uint8_t OkumaAdimi = 0;
TKonusmaPlani OkunanPlan;
std::optional<TKonusmaPlani> SiradakiSaat;
bool TarihIstendi = false;
std::int32_t KalanVurus = 0;
TSesNo SelamSesi;
std::int32_t SelamSuresi = 0;
std::uint64_t SesBitisi = 0;
std::uint64_t AraSesBitisi = 0;

void ResetProgramState() {
  // Latest made first: the windows made on demand are wired to the main
  // window, and every window reads the settings record and file.
  frmKayit = nullptr;
  frmSes = nullptr;
  frmSessizlik = nullptr;
  frmHakkinda = nullptr;
  frmAyarlar = nullptr;
  AyarKaydi = TAyarKaydi{};
  AyarDosyasiniBirak();

  frmAna = nullptr;
  for (auto* rakam :
       {&SaatOnlar, &SaatBirler, &DakikaOnlar, &DakikaBirler, &SaniyeOnlar, &SaniyeBirler})
    *rakam = ShortString<1>{};
  SaatKurulusu = 0;
  ZilKurulusu = 0;
  SimdiSoyle = false;
  SonIstek = 0;
  AcilisModu = false;
  AcilisAyarlari = false;
  BeklemeSayaci = 0;
  OkumaAdimi = 0;
  OkunanPlan.clear();
  SiradakiSaat.reset();
  TarihIstendi = false;
  KalanVurus = 0;
  SelamSesi = TSesNo{};
  SelamSuresi = 0;
  SesBitisi = 0;
  AraSesBitisi = 0;
}
