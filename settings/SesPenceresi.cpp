#include "settings/SesPenceresi.h"

#include "platform/hotkey.h"
#include "platform/layout.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "settings/EkPencereler.h"

using namespace plat;

TfrmSes* frmSes = nullptr;

void ResetSesPenceresiUnit() { frmSes = nullptr; }

namespace {

constexpr TFormLayout kPencere{"frmSes", u8"Ses...", 340, Satir(10) + 44, KoyuKirmizi};

// In creation order, which is the tab order; each label comes right before
// the control it names, so its access key and a screen reader find it.
constexpr TControlLayout kKontroller[] = {
    {"lblSes", 16, Satir(0) + 4, 50, 20, u8"&Ses:", &kBeyaz, 0},
    {"cmbSes", 70, Satir(0), 254, 220, u8"", &kSiyah, 1},
    {"lblSesDuzeyi", 16, Satir(1) + 4, 90, 20, u8"Ses &düzeyi:", &kBeyaz, 2},
    {"trkSesDuzeyi", 106, Satir(1), 132, 26, u8"", nullptr, 3},
    {"btnDinle", 244, Satir(1), 80, 26, u8"Di&nle", &kSiyah, 4},
    {"lblKisayol", 16, Satir(2) + 4, 308, 20, u8"Kısa&yol tuşları:", &kBeyaz, 5},
    {"hkKisayol", 40, Satir(3), 200, 24, u8"", &kSiyah, 6},
    {"btnKisayolSil", 250, Satir(3), 74, 26, u8"Si&l", &kSiyah, 7},
    {"lblKisayolBilgi", 40, Satir(4) + 4, 284, 44, u8"", &kBeyaz, 8},
    {"lblSorunlar", 16, Satir(6) + 4, 308, 20, u8"Paketteki s&orunlar:", &kBeyaz, 9},
    {"mmoSorunlar", 16, Satir(7), 308, 76, u8"", &kSiyah, 10},
    {"btnKendiSesim", 16, Satir(10) + 4, 190, 28, u8"K&endi sesimi kaydet...", &kSiyah, 11},
    {"btnKaydet", 236, Satir(10) + 4, 88, 28, u8"&Kaydet", &kSiyah, 12},
};

constexpr std::uint32_t kTekBasinaOlmaz = MOD_CONTROL_ | MOD_ALT_ | MOD_WIN_;

AnsiString Oneri() { return Ansi("Öneri: " + KisayolMetni(kOnerilenKisayol)); }

}  // namespace

TfrmSes::TfrmSes(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);

  lblSes = Place<TLabel>(this, LayoutOf(kKontroller, "lblSes"));
  cmbSes = Place<TComboBox>(this, LayoutOf(kKontroller, "cmbSes"));
  lblSesDuzeyi = Place<TLabel>(this, LayoutOf(kKontroller, "lblSesDuzeyi"));
  trkSesDuzeyi = Place<TTrackBar>(this, LayoutOf(kKontroller, "trkSesDuzeyi"));
  btnDinle = Place<TButton>(this, LayoutOf(kKontroller, "btnDinle"));
  btnDinle->OnClick = [this](TObject* s) { btnDinleClick(s); };
  lblKisayol = Place<TLabel>(this, LayoutOf(kKontroller, "lblKisayol"));
  hkKisayol = Place<THotKeyEdit>(this, LayoutOf(kKontroller, "hkKisayol"));
  btnKisayolSil = Place<TButton>(this, LayoutOf(kKontroller, "btnKisayolSil"));
  btnKisayolSil->OnClick = [this](TObject* s) { btnKisayolSilClick(s); };
  lblKisayolBilgi = Place<TLabel>(this, LayoutOf(kKontroller, "lblKisayolBilgi"));
  lblSorunlar = Place<TLabel>(this, LayoutOf(kKontroller, "lblSorunlar"));
  mmoSorunlar = Place<TMemo>(this, LayoutOf(kKontroller, "mmoSorunlar"));
  mmoSorunlar->ReadOnly = true;
  for (TLabel* etiket : {lblSes, lblSesDuzeyi, lblKisayol, lblKisayolBilgi, lblSorunlar}) {
    etiket->ShowAccelChar = etiket != lblKisayolBilgi;
    etiket->Transparent = true;
  }
  // What it tells changes: the suggestion, the combination kept, a refusal.
  lblKisayolBilgi->WordWrap = true;
  btnKendiSesim = Place<TButton>(this, LayoutOf(kKontroller, "btnKendiSesim"));
  btnKendiSesim->OnClick = [this](TObject*) {
    if (OnKendiSesim) OnKendiSesim(this);
  };
  btnKaydet = Place<TButton>(this, LayoutOf(kKontroller, "btnKaydet"));
  btnKaydet->OnClick = [this](TObject* s) { btnKaydetClick(s); };
  FitToText(*this);

  tmrDurum = DurumSaati(this, [this](TObject* s) { tmrDurumTimer(s); });

  Goster(TEkAyarlar{});
  // Enter saves as "Kaydet" does; Esc closes as the title bar's close does.
  DefaultButton = btnKaydet;
  OnCancel = [this](TObject*) { Close(); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject*) {
    // Back from the recorder, its pack is in the list.
    if (Visible()) SesleriDoldur(SecilenPaket());
  };
}

void TfrmSes::FormShow(TObject* /*Sender*/) {
  Goster(*Ayarlar);
  SesleriDoldur(Ayarlar->SesPaketi);
  tmrDurum->SetEnabled(true);
  tmrDurumTimer(this);
}

void TfrmSes::SesleriDoldur(const std::string& paket) {
  paketler_ = PaketleriBul(ProgramSesKlasoru(), KullaniciSesKlasoru());
  std::vector<AnsiString> sesler{Ansi("Yerleşik ses")};
  int secilen = 0;
  for (const TPaketYeri& yer : paketler_) {
    const TPaketBilgisi bilgi = PaketBilgisiniOku(yer.Klasor);
    sesler.push_back(Ansi(bilgi.Ad.empty() ? yer.KlasorAdi : bilgi.Ad));
    if (PaketiSec(paket, {yer})) secilen = static_cast<int>(sesler.size()) - 1;
  }
  cmbSes->SetItems(std::move(sesler));
  cmbSes->SetItemIndex(secilen);
  sorunlariGosterilen_ = -2;
  SorunlariGoster();
  // A chosen pack that is gone is told; the built-in voice speaks meanwhile.
  if (!paket.empty() && secilen == 0) mmoSorunlar->SetCaption(PaketYokRaporu(paket));
}

std::string TfrmSes::SecilenPaket() const {
  const int i = cmbSes->ItemIndex();
  return i >= 1 && i <= static_cast<int>(paketler_.size()) ? paketler_[i - 1].KlasorAdi : "";
}

void TfrmSes::SorunlariGoster() {
  const int secilen = cmbSes->ItemIndex();
  if (secilen == sorunlariGosterilen_) return;
  sorunlariGosterilen_ = secilen;
  if (secilen < 1 || secilen > static_cast<int>(paketler_.size())) {
    mmoSorunlar->SetCaption(Ansi("Yerleşik ses: sorun yok."));
    return;
  }
  const TSesPaketi paket = SesPaketiniYukle(paketler_[secilen - 1]);
  AnsiString metin;
  auto satir = [&metin](const AnsiString& s) { metin += (metin.empty() ? "" : "\r\n") + s; };
  if (!paket.Bilgi.Yapan.empty()) satir(Ansi("Yapan: " + paket.Bilgi.Yapan));
  if (!paket.Bilgi.Lisans.empty()) satir(Ansi("Lisans: " + paket.Bilgi.Lisans));
  if (paket.Sorunlar.empty()) satir(Ansi("Sorun yok: bütün parçalar okundu."));
  for (const TSesSorunu& sorun : paket.Sorunlar) satir(Ansi(sorun.Dosya + ": ") + sorun.Neden);
  mmoSorunlar->SetCaption(metin);
}

void TfrmSes::tmrDurumTimer(TObject* /*Sender*/) {
  if (!Visible()) {
    tmrDurum->SetEnabled(false);
    return;
  }
  // "Dinle" never cuts the time the clock is telling.
  btnDinle->SetEnabled(!(OnKonusuyor && OnKonusuyor(this)));
  SorunlariGoster();
}

void TfrmSes::Goster(const TEkAyarlar& a) {
  trkSesDuzeyi->SetPosition(a.SesDuzeyi);
  if (THotKeyEdit::CanShow(a.Kisayol.Degistirici)) {
    korunan_.reset();
    hkKisayol->SetKey(a.Kisayol.Degistirici, a.Kisayol.Tus);
    lblKisayolBilgi->SetCaption(Oneri());
  } else {
    korunan_ = a.Kisayol;
    hkKisayol->SetKey(0, 0);
    lblKisayolBilgi->SetCaption(Ansi("Şimdiki: " + KisayolMetni(a.Kisayol)));
  }
}

TEkAyarlar TfrmSes::Secilenler(const TEkAyarlar& a) const {
  TEkAyarlar secilen = a;
  secilen.SesPaketi = SecilenPaket();
  secilen.SesDuzeyi = trkSesDuzeyi->Position();
  const TKisayol kutudaki{hkKisayol->Modifiers(), hkKisayol->Key()};
  secilen.Kisayol = korunan_ && kutudaki.Bos() ? *korunan_ : kutudaki;
  return secilen;
}

void TfrmSes::btnDinleClick(TObject* /*Sender*/) {
  if (OnDinle) OnDinle(this, SecilenPaket(), trkSesDuzeyi->Position());
  tmrDurumTimer(this);
}

bool TfrmSes::KisayolAl(const TKisayol& kisayol) {
  return !OnKisayolAl || OnKisayolAl(this, kisayol);
}

void TfrmSes::btnKisayolSilClick(TObject* /*Sender*/) {
  korunan_.reset();
  hkKisayol->SetKey(0, 0);
  lblKisayolBilgi->SetCaption(Oneri());
}

void TfrmSes::btnKaydetClick(TObject* /*Sender*/) {
  // A file that cannot be written changes nothing: the window stays open
  // with the choices, and the clock goes on as before.
  const TEkAyarlar secilen = Secilenler(*Ayarlar);
  // A key alone, or with Shift only, would take it from typing everywhere.
  if (!secilen.Kisayol.Bos() && !(secilen.Kisayol.Degistirici & kTekBasinaOlmaz)) {
    lblKisayolBilgi->SetCaption(
        Ansi(KisayolMetni(secilen.Kisayol) + " olmaz: Ctrl, Alt ya da Win ile seçin."));
    return;
  }
  // A combination another program holds is told here, and nothing is saved.
  if (!KisayolAl(secilen.Kisayol)) {
    KisayolAl(Ayarlar->Kisayol);
    lblKisayolBilgi->SetCaption(Ansi(KisayolBaskasinda(secilen.Kisayol)));
    return;
  }
  // A write that fails gives the held combination back.
  bool yazildi = false;
  {
    const ScopeGuard eskisineDon([&] {
      if (!yazildi) KisayolAl(Ayarlar->Kisayol);
    });
    EkAyarlariYaz(secilen);
    yazildi = true;
  }
  *Ayarlar = secilen;
  Close();
  if (OnKaydedildi) OnKaydedildi(this);
}
