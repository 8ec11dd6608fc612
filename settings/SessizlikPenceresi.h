// TfrmSessizlik: the window of the quiet settings kept in the INI file,
// beside the settings window and made like it. Its own "Kaydet" writes the
// file and takes effect at once.
#pragma once

#include "platform/controls.h"
#include "settings/Ayarlar_ini.h"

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
  plat::TButton* btnKaydet;

  // The settings the window shows and saves into: the program's, which it
  // wires before the window is first shown.
  TEkAyarlar* Ayarlar = nullptr;
  // Follows a save, the new settings in *Ayarlar; the program wires it.
  plat::TNotifyEvent OnKaydedildi;

  void FormShow(plat::TObject* Sender);
  void btnKaydetClick(plat::TObject* Sender);
  // The settings in memory into the controls, and the controls' choices
  // over a copy of them.
  void Goster(const TEkAyarlar& ayarlar);
  TEkAyarlar Secilenler(const TEkAyarlar& ayarlar) const;
};

extern TfrmSessizlik* frmSessizlik;
