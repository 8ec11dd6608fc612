#include "settings/SessizlikPenceresi.h"

#include "common/look.h"
#include "platform/layout.h"
#include "platform/text.h"
#include "settings/EkPencereler.h"

using namespace plat;

TfrmSessizlik* frmSessizlik = nullptr;

namespace {

// The window is rows of controls, 28 pixels apart at 96 DPI; "Kaydet" has
// the row after the last. A new row: its controls at Satir(kSatirlar), then
// kSatirlar one more.
constexpr int kSatirlar = 7;
constexpr TFormLayout kPencere{"frmSessizlik", u8"Sessizlik...", 320, Satir(kSatirlar) + 44,
                               KoyuKirmizi};

// In creation order, which is the tab order; each label comes right before
// the control it names, so its access key and a screen reader find it.
constexpr TControlLayout kKontroller[] = {
    {"chkSessizSaatler", 16, Satir(0), 288, 20, u8"Sessiz &saatler olsun", &kBeyaz, 0},
    {"lblBaslangic", 40, Satir(1) + 4, 80, 20, u8"&Başlangıç:", &kBeyaz, 1},
    {"cmbBaslangic", 122, Satir(1), 66, 220, u8"", &kSiyah, 2},
    {"lblBitis", 200, Satir(1) + 4, 38, 20, u8"Bi&tiş:", &kBeyaz, 3},
    {"cmbBitis", 238, Satir(1), 66, 220, u8"", &kSiyah, 4},
    {"rgpGunler", 40, Satir(2), 264, 52, u8"  Günler  ", &kBeyaz, 5},
    {"chkSessizkenBalon", 16, Satir(4), 288, 20, u8"Sessizken balon&cuk yine görünsün", &kBeyaz, 6},
    {"chkMesgulkenSessiz", 16, Satir(5), 288, 20, u8"Sunum, oyun ya da tam ekranda s&ussun",
     &kBeyaz, 7},
    {"chkYokkenSessiz", 16, Satir(6), 288, 20, u8"&Ekran kilitliyken de sussun", &kBeyaz, 8},
    {"btnKaydet", 216, Satir(kSatirlar) + 4, 88, 28, u8"&Kaydet", &kSiyah, 9},
};

constexpr const char8_t* kGunler[] = {u8"&Her gün", u8"Yalnız hafta &içi (Pazartesi - Cuma)"};

// The times offered: the day in 5-minute steps; item i is minute 5i.
constexpr int kAdim = 5;

void SaatleriDoldur(TComboBox* kutu) {
  for (int dakika = 0; dakika < 24 * 60; dakika += kAdim) kutu->Items.push_back(SaatMetni(dakika));
}

}  // namespace

TfrmSessizlik::TfrmSessizlik(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);

  chkSessizSaatler = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkSessizSaatler"));
  lblBaslangic = Place<TLabel>(this, LayoutOf(kKontroller, "lblBaslangic"));
  cmbBaslangic = Place<TComboBox>(this, LayoutOf(kKontroller, "cmbBaslangic"));
  lblBitis = Place<TLabel>(this, LayoutOf(kKontroller, "lblBitis"));
  cmbBitis = Place<TComboBox>(this, LayoutOf(kKontroller, "cmbBitis"));
  for (TLabel* etiket : {lblBaslangic, lblBitis}) {
    etiket->ShowAccelChar = true;
    etiket->Transparent = true;
  }
  for (TComboBox* kutu : {cmbBaslangic, cmbBitis}) SaatleriDoldur(kutu);
  rgpGunler = Place<TRadioGroup>(this, LayoutOf(kKontroller, "rgpGunler"));
  for (const char8_t* gun : kGunler) rgpGunler->Items.push_back(Ansi(gun));
  chkSessizkenBalon = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkSessizkenBalon"));
  chkMesgulkenSessiz = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkMesgulkenSessiz"));
  chkYokkenSessiz = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkYokkenSessiz"));
  btnKaydet = Place<TButton>(this, LayoutOf(kKontroller, "btnKaydet"));
  btnKaydet->OnClick = [this](TObject* s) { btnKaydetClick(s); };
  FitToText(*this);

  Goster(TEkAyarlar{});
  // Enter saves as "Kaydet" does; Esc closes as the title bar's close does.
  DefaultButton = btnKaydet;
  OnCancel = [this](TObject*) { Close(); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TfrmSessizlik::FormShow(TObject* /*Sender*/) { Goster(*Ayarlar); }

void TfrmSessizlik::Goster(const TEkAyarlar& a) {
  chkSessizSaatler->SetChecked(a.SessizSaatler);
  cmbBaslangic->SetItemIndex(a.SessizBaslangic / kAdim);
  cmbBitis->SetItemIndex(a.SessizBitis / kAdim);
  rgpGunler->SetItemIndex(a.YalnizHaftaIci ? 1 : 0);
  chkSessizkenBalon->SetChecked(a.SessizkenBalon);
  chkMesgulkenSessiz->SetChecked(a.MesgulkenSessiz);
  chkYokkenSessiz->SetChecked(a.YokkenSessiz);
}

TEkAyarlar TfrmSessizlik::Secilenler(const TEkAyarlar& a) const {
  TEkAyarlar secilen = a;
  secilen.SessizSaatler = chkSessizSaatler->Checked();
  if (cmbBaslangic->ItemIndex() >= 0) secilen.SessizBaslangic = cmbBaslangic->ItemIndex() * kAdim;
  if (cmbBitis->ItemIndex() >= 0) secilen.SessizBitis = cmbBitis->ItemIndex() * kAdim;
  secilen.YalnizHaftaIci = rgpGunler->ItemIndex() == 1;
  secilen.SessizkenBalon = chkSessizkenBalon->Checked();
  secilen.MesgulkenSessiz = chkMesgulkenSessiz->Checked();
  secilen.YokkenSessiz = chkYokkenSessiz->Checked();
  return secilen;
}

void TfrmSessizlik::btnKaydetClick(TObject* /*Sender*/) {
  // A file that cannot be written changes nothing: the window stays open
  // with the choices, and the clock goes on as before.
  const TEkAyarlar secilen = Secilenler(*Ayarlar);
  EkAyarlariYaz(secilen);
  *Ayarlar = secilen;
  Close();
  if (OnKaydedildi) OnKaydedildi(this);
}
