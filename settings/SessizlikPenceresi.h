// TfrmSessizlik: the window of the settings kept in the INI file, beside
// the settings window and made like it. Its own "Kaydet" writes the file and
// takes effect at once.
#pragma once

#include <functional>

#include "platform/controls.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Kisayol.h"

class TfrmSessizlik : public plat::TForm {
 public:
  explicit TfrmSessizlik(plat::TComponent* owner);

  plat::TCheckBox* chkSessizSaatler;
  plat::TLabel* lblBaslangic;
  plat::TComboBox* cmbBaslangic;
  plat::TLabel* lblBitis;
  plat::TComboBox* cmbBitis;
  plat::TRadioGroup* rgpGunler;
  plat::TCheckBox* chkSessizkenBalon;
  plat::TCheckBox* chkMesgulkenSessiz;
  plat::TCheckBox* chkYokkenSessiz;
  plat::TLabel* lblSesDuzeyi;
  plat::TTrackBar* trkSesDuzeyi;
  plat::TButton* btnDinle;
  plat::TLabel* lblKisayol;
  plat::THotKeyEdit* hkKisayol;
  plat::TButton* btnKisayolSil;
  plat::TLabel* lblKisayolBilgi;
  plat::TButton* btnKaydet;

  // The settings the window shows and saves into: the program's, which it
  // wires before the window is first shown.
  TEkAyarlar* Ayarlar = nullptr;
  // What the window needs of the program, which wires them. OnDinle plays
  // the introduction clip at `duzey` percent; OnKisayolAl takes the
  // combination (none: lets go of the one held), false when another program
  // holds it; OnKaydedildi follows a save, the new settings in *Ayarlar.
  // Unwired, the window plays nothing and takes every combination.
  std::function<void(plat::TObject* Sender, int duzey)> OnDinle;
  std::function<bool(plat::TObject* Sender, const TKisayol& kisayol)> OnKisayolAl;
  plat::TNotifyEvent OnKaydedildi;

  void FormShow(plat::TObject* Sender);
  void btnKaydetClick(plat::TObject* Sender);
  // The introduction clip at the level the slider shows.
  void btnDinleClick(plat::TObject* Sender);
  void btnKisayolSilClick(plat::TObject* Sender);
  // The settings in memory into the controls, and the controls' choices
  // over a copy of them.
  void Goster(const TEkAyarlar& ayarlar);
  TEkAyarlar Secilenler(const TEkAyarlar& ayarlar) const;

 private:
  bool KisayolAl(const TKisayol& kisayol);
};

extern TfrmSessizlik* frmSessizlik;

// Resets the unit-level state to its start-of-process values (tests).
void ResetSessizlikPenceresiUnit();
