// TfrmSes: the voice the clock speaks with, its level, the chime before the
// time, the key combination that asks for the time, and in a second column
// the way the time is said and the key combination that asks for the date.
// Its own "Kaydet" writes the INI file and takes effect at once; closing it
// keeps nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/timer.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Kisayol.h"
#include "settings/SesPaketi.h"

class TfrmSes : public plat::TForm {
 public:
  explicit TfrmSes(plat::TComponent* owner);

  plat::TLabel* lblSes;
  plat::TComboBox* cmbSes;
  plat::TLabel* lblSesDuzeyi;
  plat::TTrackBar* trkSesDuzeyi;
  plat::TButton* btnDinle;
  plat::TLabel* lblZil;
  plat::TComboBox* cmbZil;
  plat::TButton* btnZilDinle;
  plat::TRadioGroup* rgpZil;  // the time after the chime, or the chime alone
  plat::TCheckBox* chkCeyrekler;
  plat::TLabel* lblZilSorunu;  // why the user's chime chosen cannot play
  plat::TLabel* lblKisayol;
  plat::THotKeyEdit* hkKisayol;
  plat::TButton* btnKisayolSil;
  plat::TLabel* lblKisayolBilgi;
  plat::TLabel* lblSorunlar;
  plat::TMemo* mmoSorunlar;
  plat::TButton* btnKendiSesim;
  plat::TRadioGroup* rgpBicim;    // "Resmi" or "Günlük"
  plat::TCheckBox* chkGunBolumu;  // only the everyday style says it
  plat::TLabel* lblTarihKisayol;
  plat::THotKeyEdit* hkTarihKisayol;
  plat::TButton* btnTarihKisayolSil;
  plat::TLabel* lblTarihKisayolBilgi;
  plat::TButton* btnKaydet;
  // While the window shows: "Dinle" follows whether the clock speaks, and
  // the problems follow the voice chosen.
  plat::TTimer* tmrDurum;

  // The settings the window shows and saves into: the program's, which it
  // wires before the window is first shown.
  TEkAyarlar* Ayarlar = nullptr;
  // What the window needs of the program, which wires them. OnDinle speaks
  // the time in the pack (empty: the built-in voice) at `duzey` percent;
  // OnZilDinle plays a chime read and checked at `duzey` percent;
  // OnKonusuyor says whether the clock is speaking (a run or a clip), when
  // "Dinle" or "Zili dinle" would cut it; OnKisayolAl takes the combination (none: lets go
  // of the one held), false when another program holds it; OnKaydedildi
  // follows a save, the new settings (the pack among them) in *Ayarlar;
  // OnTarihKisayolAl is OnKisayolAl for the date's combination. Unwired, the
  // window plays nothing, never finds the clock speaking and takes every
  // combination.
  std::function<void(plat::TObject* Sender, const std::string& paket, int duzey)> OnDinle;
  std::function<void(plat::TObject* Sender, const TZilSesi& zil, int duzey)> OnZilDinle;
  std::function<bool(plat::TObject* Sender)> OnKonusuyor;
  std::function<bool(plat::TObject* Sender, const TKisayol& kisayol)> OnKisayolAl;
  std::function<bool(plat::TObject* Sender, const TKisayol& kisayol)> OnTarihKisayolAl;
  plat::TNotifyEvent OnKaydedildi;
  // "Kendi sesimi kaydet..." opens the recorder.
  plat::TNotifyEvent OnKendiSesim;

  void FormShow(plat::TObject* Sender);
  void btnKaydetClick(plat::TObject* Sender);
  void btnDinleClick(plat::TObject* Sender);
  void btnZilDinleClick(plat::TObject* Sender);
  void btnKisayolSilClick(plat::TObject* Sender);
  void btnTarihKisayolSilClick(plat::TObject* Sender);
  void tmrDurumTimer(plat::TObject* Sender);
  // The packs found now, into the list, with `paket` chosen.
  void SesleriDoldur(const std::string& paket);
  // The chimes found now, into the list, with `zil` chosen.
  void ZilleriDoldur(const TZil& zil);
  // The settings in memory into the controls, and the controls' choices
  // over a copy of them.
  void Goster(const TEkAyarlar& ayarlar);
  TEkAyarlar Secilenler(const TEkAyarlar& ayarlar) const;
  // The folder name of the voice chosen in the list; empty for the built-in
  // one. The saved pack or chime that is not there now is listed last, as
  // missing, and chosen as it was saved.
  std::string SecilenPaket() const;
  TZil SecilenZil() const;

 private:
  // A hotkey control with the line below it that tells about it. A saved
  // combination the control cannot show (one with the Windows key) is kept
  // as it is until the user types or clears the keys.
  struct TKisayolKutusu {
    plat::THotKeyEdit* Kutu = nullptr;
    plat::TLabel* Bilgi = nullptr;
    plat::AnsiString Bosken;  // what the line tells of nothing kept
    std::optional<TKisayol> Korunan;

    void Goster(const TKisayol& kisayol);
    TKisayol Secilen() const;
    void Sil();
    // Whether it may be saved: told in the line if not.
    bool Olur(const TKisayol& kisayol);
  };
  enum class TKisayolSonucu { Alindi, SaatReddedildi, TarihReddedildi };
  // Both combinations, the date's let go first so that the two may trade places.
  TKisayolSonucu KisayollariAl(const TEkAyarlar& ayarlar);
  void BicimiIzle();
  void SorunlariGoster();
  // The chime chosen is the saved one that is not there now.
  bool EksikZilSecili() const;

  // The chosen chime, read and checked; its problem told below the list.
  TZilSesi ZiliOku();

  std::vector<TPaketYeri> paketler_;  // the list's items after the first
  std::vector<std::string> ziller_;   // the user's chimes, after the built-in ones
  // The saved choices that are not there now, each listed after the others.
  std::optional<std::string> eksikPaket_;
  std::optional<TZil> eksikZil_;
  int sorunlariGosterilen_ = -2;  // the item whose problems show
  TKisayolKutusu saatKisayolu_, tarihKisayolu_;
};

extern TfrmSes* frmSes;
