// TfrmAna: the voice the clock speaks with, and "Dinle" in a chosen one.
#include "app/Torvi.h"
#include "app/Torvi_durations.h"
#include "app/Torvi_state.h"

using namespace plat;

void TfrmAna::SesiUygula() { Sesler.Yukle(EkAyarlar.SesPaketi); }

bool TfrmAna::CumleyiDinlet(std::string_view paket, int duzey) {
  if (Konusuyor()) return false;
  dinlenenSes_.emplace();
  dinlenenSes_->Yukle(paket);
  dinlenenDuzey_ = duzey;
  OkunanSaat = {SaatOnlar, SaatBirler, DakikaOnlar, DakikaBirler};
  SesCal(TSesNo("100"), kGirisSesSuresi);
  OkumaAdimi = 2;
  tmrSaatOku->SetEnabled(true);
  return true;
}

const TSesKaynagi& TfrmAna::CalanSes() const { return dinlenenSes_ ? *dinlenenSes_ : Sesler; }

int TfrmAna::CalanDuzey() const { return dinlenenSes_ ? dinlenenDuzey_ : EkAyarlar.SesDuzeyi; }
