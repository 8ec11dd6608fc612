// TfrmAna: the voice the clock speaks with, and "Dinle" in a chosen one.
#include "app/Torvi.h"
#include "app/Torvi_state.h"

using namespace plat;

void TfrmAna::SesiUygula() { Sesler.Yukle(EkAyarlar.SesPaketi); }

bool TfrmAna::CumleyiDinlet(std::string_view paket, int duzey) {
  if (Konusuyor()) return false;
  dinlenenSes_.emplace();
  dinlenenSes_->Yukle(paket);
  dinlenenDuzey_ = duzey;
  PlaniBaslat(SaatPlani());
  return true;
}

const TSesKaynagi& TfrmAna::CalanSes() const {
  static const TSesKaynagi yerlesik;
  if (dinlenenSes_) return *dinlenenSes_;
  return yerlesikSesle_ ? yerlesik : Sesler;
}

int TfrmAna::CalanDuzey() const { return dinlenenSes_ ? dinlenenDuzey_ : EkAyarlar.SesDuzeyi; }
