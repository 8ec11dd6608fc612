// TfrmAna: the "Ses..." window and the recorder, wired to the clock's voice.
#include "app/Torvi.h"
#include "app/Torvi_durations.h"
#include "platform/kernel.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"

using namespace plat;

bool TfrmAna::Konusuyor() const { return tmrSaatOku->Enabled() || TickCount64() < SesBitisi; }

void TfrmAna::SaatiDinlet(int duzey) {
  if (Konusuyor()) return;
  // A run of its own, from the introduction, without the balloon.
  DinlemeDuzeyi = duzey;
  OkunanSaat = TOkunanSaat{SaatOnlar, SaatBirler, DakikaOnlar, DakikaBirler};
  SesCal(TSesNo("100"), kGirisSesSuresi);
  OkumaAdimi = 2;
  tmrSaatOku->SetEnabled(true);
}

void TfrmAna::Ses1Click(TObject* /*Sender*/) { frmSes->Show(); }

void TfrmAna::SesPenceresiniBagla(TfrmSes& pencere, TfrmKayit& kayit) {
  pencere.Ayarlar = &EkAyarlar;
  // The pack chosen is handed on with the level; the built-in voice speaks
  // until the clock plays packs.
  pencere.OnDinle = [this](TObject*, const std::string&, int duzey) { SaatiDinlet(duzey); };
  // Its "Dinle" waits while a take is recorded too, or the take would hold it.
  pencere.OnKonusuyor = [this, &kayit](TObject*) { return Konusuyor() || kayit.Kaydediyor(); };
  pencere.OnKisayolAl = [this](TObject*, const TKisayol& kisayol) { return KisayolAl(kisayol); };
  pencere.OnKendiSesim = [&kayit](TObject*) { kayit.Show(); };
  kayit.OnKonusuyor = [this](TObject*) { return Konusuyor(); };
}
