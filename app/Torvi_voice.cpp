// TfrmAna: the "Ses..." window and the recorder, wired to the clock's voice
// and chime.
#include "app/Torvi.h"
#include "app/Torvi_state.h"
#include "platform/kernel.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"

using namespace plat;

bool TfrmAna::Konusuyor() const { return tmrSaatOku->Enabled() || TickCount64() < SesBitisi; }

void TfrmAna::Ses1Click(TObject* /*Sender*/) { SesPenceresi().Show(); }

TfrmSes& TfrmAna::SesPenceresi() {
  // Made when first asked for, with its recorder: windows that many users
  // open once or never hold nothing while the clock waits in the tray.
  if (!frmSes) {
    Application->CreateForm(frmSes);
    Application->CreateForm(frmKayit);
    SesPenceresiniBagla(*frmSes, *frmKayit);
  }
  return *frmSes;
}

void TfrmAna::SesPenceresiniBagla(TfrmSes& pencere, TfrmKayit& kayit) {
  pencere.Ayarlar = &EkAyarlar;
  pencere.OnDinle = [this](TObject*, const std::string& paket, int duzey) {
    CumleyiDinlet(paket, duzey);
  };
  pencere.OnZilDinle = [this](TObject*, const TZilSesi& zil, int duzey) { ZiliDinlet(zil, duzey); };
  // A chime chosen anew is taken at once, its timer aimed for it.
  pencere.OnKaydedildi = [this](TObject*) {
    SesiUygula();
    ZilYukle();
  };
  // Its "Dinle" waits while a take is recorded too, or the take would hold it.
  pencere.OnKonusuyor = [this, &kayit](TObject*) { return Konusuyor() || kayit.Kaydediyor(); };
  pencere.OnKisayolAl = [this](TObject*, const TKisayol& kisayol) { return KisayolAl(kisayol); };
  pencere.OnTarihKisayolAl = [this](TObject*, const TKisayol& kisayol) {
    return TarihKisayolAl(kisayol);
  };
  pencere.OnKendiSesim = [&kayit](TObject*) { kayit.Show(); };
  kayit.OnKonusuyor = [this](TObject*) { return Konusuyor(); };
  // A take into the pack the clock speaks with is what it says next.
  kayit.OnYazildi = [this](TObject*, const std::string& paket, std::int32_t) {
    if (AyniPaketAdi(paket, EkAyarlar.SesPaketi)) SesiUygula();
  };
  // Everything the program plays goes through its one player, at its voice's
  // level; the clip counts as the clock speaking, so nothing starts over it.
  kayit.OnCal = [this](TObject*, const TPaketSesi& ses) {
    if (Konusuyor()) return;
    Ses.PlayImage(ses.Goruntu, EkAyarlar.SesDuzeyi);
    SesBitisi = TickCount64() + static_cast<std::uint64_t>(ses.SureMs);
  };
}
