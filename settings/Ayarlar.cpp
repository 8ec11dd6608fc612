// TfrmAyarlar: the settings window. It loads the four choices whenever it is
// shown or the focus comes back to it, and its save button writes them in
// stages to the settings file and applies start with Windows.
#include "settings/Ayarlar.h"

#include <string_view>

#include "common/look.h"
#include "common/names.h"
#include "platform/errors.h"
#include "platform/kernel.h"
#include "platform/layout.h"
#include "platform/text.h"
#include "resource_ids.h"

using namespace plat;

TfrmAyarlar* frmAyarlar = nullptr;

namespace {

// The window's layout, in pixels at 96 DPI.
constexpr const char8_t* kBaslik = u8"Ayarlar...";
constexpr TFormLayout kPencere{"frmAyarlar", kBaslik, 272, 317, KoyuKirmizi};

// "Comic Sans MS", bold, 12 pixels, white; the button's with the Turkish
// character set. The radio group and the check boxes keep the default one,
// as this window always had: not the windows added beside it (EkPencereler.h),
// whose kBeyaz is Turkish throughout.
constexpr TFontSpec kBeyaz{YaziTipi, 12, true, clWhite, TFontCharset::Default};
constexpr TFontSpec kBeyazTurkce{YaziTipi, 12, true, clWhite, TFontCharset::Turkish};

// In creation order.
constexpr TControlLayout kKontroller[] = {
    {"btnKaydet", 168, 264, 97, 49, u8"Kaydet", &kBeyazTurkce},
    {"imgLogo", 8, 272, 52, 39},
    {"Bevel1", 8, 176, 257, 81},
    {"rgpSaatAyar", 8, 8, 257, 161, u8"  Razi Söyleme ve Gösterme Ayarları  ", &kBeyaz, 0},
    {"chkTrayBalon", 16, 184, 241, 17, u8"Razi Bilgisini Baloncuk'la da Göstersin...", &kBeyaz, 1},
    {"chkKonusarak", 16, 208, 241, 17, u8"Razi Bilgisini Konuşarak Söylemesin..", &kBeyaz, 2},
    {"chkOtomatik", 16, 232, 241, 17, u8"Razi Bilgisayar Açıldığında Başlasın..", &kBeyaz, 3},
};

// The schedule's items; item i stands for SaatAyar i + 1.
constexpr const char8_t* kSaatAyarlari[] = {
    u8"Her saat başında söylesin",
    u8"Her yarım saatte bir söylesin",
    u8"Her 10 dk'da bir söylesin",
    u8"Her dakikada bir söylesin",
};

constexpr const char* kLogoIpucu = "www.example.com/torvi";

const char* Bayrak(bool isaretli) { return isaretli ? "1" : "0"; }

}  // namespace

TfrmAyarlar::TfrmAyarlar(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);

  btnKaydet = Place<TSpeedButton>(this, LayoutOf(kKontroller, "btnKaydet"));
  btnKaydet->GlyphId = IDB_SAVE;
  btnKaydet->GlyphWidth = 48;
  btnKaydet->Cursor = TCursor::crHandPoint;
  btnKaydet->Hint = "Verileri Kaydet";
  btnKaydet->ShowHint = true;
  btnKaydet->OnClick = [this](TObject* s) { btnKaydetClick(s); };

  imgLogo = Place<TImage>(this, LayoutOf(kKontroller, "imgLogo"));
  imgLogo->PictureId = IDB_LOGO;
  imgLogo->Hint = kLogoIpucu;
  imgLogo->ShowHint = true;

  Bevel1 = Place<TBevel>(this, LayoutOf(kKontroller, "Bevel1"));

  rgpSaatAyar = Place<TRadioGroup>(this, LayoutOf(kKontroller, "rgpSaatAyar"));
  for (const char8_t* item : kSaatAyarlari) rgpSaatAyar->Items.push_back(Ansi(item));
  rgpSaatAyar->SetItemIndex(3);

  chkTrayBalon = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkTrayBalon"));
  chkTrayBalon->SetChecked(true);
  chkKonusarak = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkKonusarak"));
  chkKonusarak->SetChecked(false);
  chkOtomatik = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkOtomatik"));
  chkOtomatik->SetChecked(true);
  FitToText(*this);

  // Enter saves, as "Kaydet" does; Esc closes without saving, as the title bar's close does.
  DefaultButton = btnKaydet;
  OnCancel = [this](TObject*) { Close(); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TfrmAyarlar::FormCreate(TObject* /*Sender*/) { AyarDosyasiniAc(); }

void TfrmAyarlar::FormShow(TObject* /*Sender*/) { AyarlariGoster(); }

void TfrmAyarlar::FormActivate(TObject* /*Sender*/) { AyarlariGoster(); }

void TfrmAyarlar::IlkUcAyariGoster() {
  AyarOku(1);
  rgpSaatAyar->SetItemIndex(StrToInt(AyarKaydi.SaatAyar.view()) - 1);
  AyarOku(2);
  chkTrayBalon->SetChecked(AyarKaydi.BalonGoster == "1");
  AyarOku(3);
  chkKonusarak->SetChecked(AyarKaydi.Sessiz == "1");
}

void TfrmAyarlar::AyarlariGoster() {
  IlkUcAyariGoster();
  AyarOku(4);
  chkOtomatik->SetChecked(AyarKaydi.Otomatik == "1");
}

void TfrmAyarlar::btnKaydetClick(TObject* /*Sender*/) {
  // Field k is set and then record k written, for k = 1 to 4; with no
  // schedule chosen, record 1 keeps what it has.
  if (const int secilen = rgpSaatAyar->ItemIndex(); secilen >= 0) {
    AyarKaydi.SaatAyar = std::to_string(secilen + 1);
    AyarYaz(1);
  }
  AyarKaydi.BalonGoster = Bayrak(chkTrayBalon->Checked());
  AyarYaz(2);
  AyarKaydi.Sessiz = Bayrak(chkKonusarak->Checked());
  AyarYaz(3);
  AyarKaydi.Otomatik = Bayrak(chkOtomatik->Checked());
  AyarYaz(4);
  Close();
  OtomatikBaslat(ExeName(), ProgramAdi, chkOtomatik->Checked());
}
