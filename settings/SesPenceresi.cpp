#include "settings/SesPenceresi.h"

#include <iterator>

#include "common/look.h"
#include "platform/hotkey.h"
#include "platform/kernel.h"
#include "platform/layout.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "settings/EkPencereler.h"

using namespace plat;

TfrmSes* frmSes = nullptr;

namespace {

// Two columns of twelve rows, so that it fits a small screen at 150 %: the
// voice, the chime and the time's keys on the left; how the time is said,
// the pack's problems and the date's keys on the right, level with the time's.
constexpr int kSag = 356;  // the right column
constexpr TFormLayout kPencere{"frmSes", u8"Ses...", kSag + 324, Satir(12) + 44, KoyuKirmizi};

// In creation order, which is the tab order, reading each column from the
// top; each label comes right before the control it names, so its access key
// and a screen reader find it.
constexpr TControlLayout kKontroller[] = {
    {"lblSes", 16, Satir(0) + 4, 50, 20, u8"&Ses:", &kBeyaz, 0},
    {"cmbSes", 70, Satir(0), 254, 220, u8"", &kSiyah, 1},
    {"lblSesDuzeyi", 16, Satir(1) + 4, 90, 20, u8"Ses &düzeyi:", &kBeyaz, 2},
    {"trkSesDuzeyi", 106, Satir(1), 132, 26, u8"", nullptr, 3},
    {"btnDinle", 244, Satir(1), 80, 26, u8"Di&nle", &kSiyah, 4},
    {"lblZil", 16, Satir(2) + 4, 50, 20, u8"&Zil:", &kBeyaz, 5},
    {"cmbZil", 70, Satir(2), 168, 220, u8"", &kSiyah, 6},
    {"btnZilDinle", 244, Satir(2), 80, 26, u8"Zil&i dinle", &kSiyah, 7},
    {"rgpZil", 40, Satir(3), 284, 52, u8"", &kBeyaz, 8},
    {"chkCeyrekler", 40, Satir(5) + 2, 284, 22, u8"Çeyrek saa&tlerde de söylesin", &kBeyaz, 9},
    {"lblZilSorunu", 40, Satir(6) + 4, 284, 44, u8"", &kBeyaz, 10},
    {"lblKisayol", 16, Satir(8) + 4, 308, 20, u8"Kısa&yol tuşları:", &kBeyaz, 11},
    {"hkKisayol", 40, Satir(9), 200, 24, u8"", &kSiyah, 12},
    {"btnKisayolSil", 250, Satir(9), 74, 26, u8"Si&l", &kSiyah, 13},
    {"lblKisayolBilgi", 40, Satir(10) + 4, 284, 44, u8"", &kBeyaz, 14},
    {"btnKendiSesim", 16, Satir(12) + 4, 190, 28, u8"K&endi sesimi kaydet...", &kSiyah, 15},
    {"rgpBicim", kSag, Satir(0), 308, 80, u8"Konuşma biçimi", &kBeyaz, 16},
    {"chkGunBolumu", kSag + 24, Satir(3), 284, 22, u8"Günün &bölümünü söylesin", &kBeyaz, 17},
    {"lblSorunlar", kSag, Satir(4) + 4, 308, 20, u8"Paketteki s&orunlar:", &kBeyaz, 18},
    {"mmoSorunlar", kSag, Satir(5), 308, 76, u8"", &kSiyah, 19},
    {"lblTarihKisayol", kSag, Satir(8) + 4, 308, 20, u8"Tarihi söyleten t&uşlar:", &kBeyaz, 20},
    {"hkTarihKisayol", kSag + 24, Satir(9), 200, 24, u8"", &kSiyah, 21},
    {"btnTarihKisayolSil", kSag + 234, Satir(9), 74, 26, u8"&Hiçbiri", &kSiyah, 22},
    {"lblTarihKisayolBilgi", kSag + 24, Satir(10) + 4, 284, 44, u8"", &kBeyaz, 23},
    {"btnKaydet", kSag + 220, Satir(12) + 4, 88, 28, u8"&Kaydet", &kSiyah, 24},
};

constexpr const char8_t* kZilSonrasi[] = {u8"Zilden son&ra saati söylesin", u8"Y&alnız zil çalsın"};
constexpr const char8_t* kBicimler[] = {u8"Res&mi: \"Saat, on dört, yirmi.\"",
                                        u8"&Günlük: \"Saat ikiyi yirmi geçiyor.\""};

constexpr std::uint32_t kTekBasinaOlmaz = MOD_CONTROL_ | MOD_ALT_ | MOD_WIN_;

AnsiString Oneri() { return Ansi("Öneri: " + KisayolMetni(kOnerilenKisayol)); }

// A saved choice that is not there now, shown last in its list. The name
// is the INI file's, cut short: it may be anything.
AnsiString Bulunamadi(std::string_view ad) {
  return Ansi(std::string(ad.substr(0, kPaketAdiSiniri)) + " (bulunamadı)");
}

}  // namespace

TfrmSes::TfrmSes(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);

  lblSes = Place<TLabel>(this, LayoutOf(kKontroller, "lblSes"));
  cmbSes = Place<TComboBox>(this, LayoutOf(kKontroller, "cmbSes"));
  lblSesDuzeyi = Place<TLabel>(this, LayoutOf(kKontroller, "lblSesDuzeyi"));
  trkSesDuzeyi = Place<TTrackBar>(this, LayoutOf(kKontroller, "trkSesDuzeyi"));
  btnDinle = Place<TButton>(this, LayoutOf(kKontroller, "btnDinle"));
  btnDinle->OnClick = [this](TObject* s) { btnDinleClick(s); };
  lblZil = Place<TLabel>(this, LayoutOf(kKontroller, "lblZil"));
  cmbZil = Place<TComboBox>(this, LayoutOf(kKontroller, "cmbZil"));
  btnZilDinle = Place<TButton>(this, LayoutOf(kKontroller, "btnZilDinle"));
  btnZilDinle->OnClick = [this](TObject* s) { btnZilDinleClick(s); };
  rgpZil = Place<TRadioGroup>(this, LayoutOf(kKontroller, "rgpZil"));
  for (const char8_t* secenek : kZilSonrasi) rgpZil->Items.push_back(Ansi(secenek));
  chkCeyrekler = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkCeyrekler"));
  lblZilSorunu = Place<TLabel>(this, LayoutOf(kKontroller, "lblZilSorunu"));
  lblKisayol = Place<TLabel>(this, LayoutOf(kKontroller, "lblKisayol"));
  hkKisayol = Place<THotKeyEdit>(this, LayoutOf(kKontroller, "hkKisayol"));
  btnKisayolSil = Place<TButton>(this, LayoutOf(kKontroller, "btnKisayolSil"));
  btnKisayolSil->OnClick = [this](TObject* s) { btnKisayolSilClick(s); };
  lblKisayolBilgi = Place<TLabel>(this, LayoutOf(kKontroller, "lblKisayolBilgi"));
  for (TLabel* etiket : {lblSes, lblSesDuzeyi, lblZil, lblZilSorunu, lblKisayol, lblKisayolBilgi}) {
    etiket->ShowAccelChar = etiket != lblKisayolBilgi && etiket != lblZilSorunu;
    etiket->Transparent = true;
  }
  // What they tell changes: the suggestion, the combination kept, a refusal;
  // a chime's problem.
  lblKisayolBilgi->WordWrap = true;
  lblZilSorunu->WordWrap = true;
  btnKendiSesim = Place<TButton>(this, LayoutOf(kKontroller, "btnKendiSesim"));
  btnKendiSesim->OnClick = [this](TObject*) {
    if (OnKendiSesim) OnKendiSesim(this);
  };
  rgpBicim = Place<TRadioGroup>(this, LayoutOf(kKontroller, "rgpBicim"));
  for (const char8_t* secenek : kBicimler) rgpBicim->Items.push_back(Ansi(secenek));
  chkGunBolumu = Place<TCheckBox>(this, LayoutOf(kKontroller, "chkGunBolumu"));
  lblSorunlar = Place<TLabel>(this, LayoutOf(kKontroller, "lblSorunlar"));
  lblSorunlar->ShowAccelChar = true;
  lblSorunlar->Transparent = true;
  mmoSorunlar = Place<TMemo>(this, LayoutOf(kKontroller, "mmoSorunlar"));
  mmoSorunlar->ReadOnly = true;
  // A pack may have more problems than the box has lines.
  mmoSorunlar->ScrollBar = true;
  lblTarihKisayol = Place<TLabel>(this, LayoutOf(kKontroller, "lblTarihKisayol"));
  hkTarihKisayol = Place<THotKeyEdit>(this, LayoutOf(kKontroller, "hkTarihKisayol"));
  btnTarihKisayolSil = Place<TButton>(this, LayoutOf(kKontroller, "btnTarihKisayolSil"));
  btnTarihKisayolSil->OnClick = [this](TObject* s) { btnTarihKisayolSilClick(s); };
  lblTarihKisayolBilgi = Place<TLabel>(this, LayoutOf(kKontroller, "lblTarihKisayolBilgi"));
  for (TLabel* etiket : {lblTarihKisayol, lblTarihKisayolBilgi}) {
    etiket->ShowAccelChar = etiket == lblTarihKisayol;
    etiket->Transparent = true;
  }
  lblTarihKisayolBilgi->WordWrap = true;
  saatKisayolu_ = {hkKisayol, lblKisayolBilgi, Oneri(), {}};
  tarihKisayolu_ = {hkTarihKisayol, lblTarihKisayolBilgi, {}, {}};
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
  ZilleriDoldur(Ayarlar->Zil);
  tmrDurum->SetEnabled(true);
  tmrDurumTimer(this);
}

// A pack that is gone (on a drive unplugged) stays the choice until the
// user makes another: a save of something else keeps it, and the built-in
// voice speaks meanwhile.
void TfrmSes::SesleriDoldur(const std::string& paket) {
  paketler_ = PaketleriBul(ProgramSesKlasoru(), KullaniciSesKlasoru());
  std::vector<AnsiString> sesler{Ansi("Yerleşik ses")};
  int secilen = 0;
  for (const TPaketYeri& yer : paketler_) {
    const TPaketBilgisi bilgi = PaketBilgisiniOku(yer.Klasor);
    sesler.push_back(Ansi(bilgi.Ad.empty() ? yer.KlasorAdi : bilgi.Ad));
    if (PaketiSec(paket, {yer})) secilen = static_cast<int>(sesler.size()) - 1;
  }
  eksikPaket_.reset();
  if (!paket.empty() && secilen == 0) {
    eksikPaket_ = paket;
    sesler.push_back(Bulunamadi(paket));
    secilen = static_cast<int>(sesler.size()) - 1;
  }
  cmbSes->SetItems(std::move(sesler));
  cmbSes->SetItemIndex(secilen);
  sorunlariGosterilen_ = -2;
  SorunlariGoster();
}

std::string TfrmSes::SecilenPaket() const {
  const int i = cmbSes->ItemIndex();
  if (i >= 1 && i <= static_cast<int>(paketler_.size())) return paketler_[i - 1].KlasorAdi;
  return eksikPaket_ && i == static_cast<int>(paketler_.size()) + 1 ? *eksikPaket_ : "";
}

// A chime of the user's that is gone stays the choice as a pack does; the
// clock speaks without it meanwhile.
void TfrmSes::ZilleriDoldur(const TZil& zil) {
  ziller_ = KullaniciZilleri(AppDataDir());
  std::vector<AnsiString> adlar{Ansi("Zil yok")};
  for (const TYerlesikZil& z : kYerlesikZiller) adlar.push_back(Ansi(z.Ad));
  for (const std::string& ad : ziller_) adlar.push_back(Ansi(ad));
  int secilen = 0;
  for (int i = 1; i < static_cast<int>(adlar.size()); ++i)
    if (adlar[i] == Ansi(zil.Ad)) secilen = i;
  eksikZil_.reset();
  if (zil.Tur == TZil::TTur::Dosya && secilen == 0) {
    eksikZil_ = zil;
    adlar.push_back(Bulunamadi(zil.Ad));
    secilen = static_cast<int>(adlar.size()) - 1;
  }
  cmbZil->SetItems(std::move(adlar));
  cmbZil->SetItemIndex(secilen);
  // The user's chime chosen is read as the clock reads it, and a problem told.
  ZiliOku();
}

TZil TfrmSes::SecilenZil() const {
  const int i = cmbZil->ItemIndex();
  const int yerlesik = static_cast<int>(std::size(kYerlesikZiller));
  const int dosyalar = static_cast<int>(ziller_.size());
  if (i >= 1 && i <= yerlesik) return {TZil::TTur::Yerlesik, kYerlesikZiller[i - 1].Ad};
  if (i > yerlesik && i - yerlesik <= dosyalar)
    return {TZil::TTur::Dosya, ziller_[i - yerlesik - 1]};
  return eksikZil_ && i == yerlesik + dosyalar + 1 ? *eksikZil_ : TZil{};
}

bool TfrmSes::EksikZilSecili() const { return eksikZil_ && SecilenZil() == *eksikZil_; }

TZilSesi TfrmSes::ZiliOku() {
  TZilSesi zil = ZilSesiniOku(AppDataDir(), SecilenZil());
  lblZilSorunu->SetCaption(zil.Sorun);
  return zil;
}

void TfrmSes::SorunlariGoster() {
  const int secilen = cmbSes->ItemIndex();
  if (secilen == sorunlariGosterilen_) return;
  sorunlariGosterilen_ = secilen;
  if (eksikPaket_ && SecilenPaket() == *eksikPaket_) {
    mmoSorunlar->SetCaption(PaketYokRaporu(*eksikPaket_));
    return;
  }
  if (secilen < 1 || secilen > static_cast<int>(paketler_.size())) {
    mmoSorunlar->SetCaption(Ansi("Yerleşik ses: sorun yok."));
    return;
  }
  const TSesPaketi paket = SesPaketiniYukle(paketler_[secilen - 1]);
  AnsiString metin;
  auto satir = [&metin](const AnsiString& s) { metin += (metin.empty() ? "" : "\r\n") + s; };
  if (!paket.Bilgi.Yapan.empty()) satir(Ansi("Yapan: " + paket.Bilgi.Yapan));
  if (!paket.Bilgi.Lisans.empty()) satir(Ansi("Lisans: " + paket.Bilgi.Lisans));
  if (paket.Sorunlar.empty() && paket.EksikGruplar.empty())
    satir(Ansi("Sorun yok: bütün parçalar okundu."));
  for (const TSesSorunu& sorun : paket.Sorunlar) satir(Ansi(sorun.Dosya + ": ") + sorun.Neden);
  for (const TEksikGrup& eksik : paket.EksikGruplar) satir(EksikGrupMetni(eksik));
  mmoSorunlar->SetCaption(metin);
}

void TfrmSes::tmrDurumTimer(TObject* /*Sender*/) {
  if (!Visible()) {
    tmrDurum->SetEnabled(false);
    return;
  }
  // "Dinle" never cuts the time the clock is telling.
  const bool konusuyor = OnKonusuyor && OnKonusuyor(this);
  btnDinle->SetEnabled(!konusuyor);
  btnZilDinle->SetEnabled(!konusuyor);
  BicimiIzle();
  SorunlariGoster();
}

void TfrmSes::Goster(const TEkAyarlar& a) {
  rgpZil->SetItemIndex(a.YalnizZil ? 1 : 0);
  chkCeyrekler->SetChecked(a.Ceyrekler);
  trkSesDuzeyi->SetPosition(a.SesDuzeyi);
  saatKisayolu_.Goster(a.Kisayol);
  rgpBicim->SetItemIndex(a.Bicim == TKonusmaBicimi::Gunluk ? 1 : 0);
  chkGunBolumu->SetChecked(a.GunBolumu);
  BicimiIzle();
  tarihKisayolu_.Goster(a.TarihKisayol);
}

// The part of the day is said only in the everyday style; the tick keeps its
// value meanwhile, for when that style is chosen again.
void TfrmSes::BicimiIzle() { chkGunBolumu->SetEnabled(rgpBicim->ItemIndex() == 1); }

void TfrmSes::TKisayolKutusu::Goster(const TKisayol& kisayol) {
  if (THotKeyEdit::CanShow(kisayol.Degistirici)) {
    Korunan.reset();
    Kutu->SetKey(kisayol.Degistirici, kisayol.Tus);
    Bilgi->SetCaption(Bosken);
  } else {
    Korunan = kisayol;
    Kutu->SetKey(0, 0);
    Bilgi->SetCaption(Ansi("Şimdiki: " + KisayolMetni(kisayol)));
  }
}

TKisayol TfrmSes::TKisayolKutusu::Secilen() const {
  const TKisayol kutudaki{Kutu->Modifiers(), Kutu->Key()};
  return Korunan && kutudaki.Bos() ? *Korunan : kutudaki;
}

void TfrmSes::TKisayolKutusu::Sil() {
  Korunan.reset();
  Kutu->SetKey(0, 0);
  Bilgi->SetCaption(Bosken);
}

TEkAyarlar TfrmSes::Secilenler(const TEkAyarlar& a) const {
  TEkAyarlar secilen = a;
  secilen.SesPaketi = SecilenPaket();
  secilen.SesDuzeyi = trkSesDuzeyi->Position();
  secilen.Zil = SecilenZil();
  secilen.YalnizZil = rgpZil->ItemIndex() == 1;
  secilen.Ceyrekler = chkCeyrekler->Checked();
  secilen.Kisayol = saatKisayolu_.Secilen();
  secilen.Bicim = rgpBicim->ItemIndex() == 1 ? TKonusmaBicimi::Gunluk : TKonusmaBicimi::Resmi;
  secilen.GunBolumu = chkGunBolumu->Checked();
  secilen.TarihKisayol = tarihKisayolu_.Secilen();
  return secilen;
}

void TfrmSes::btnDinleClick(TObject* /*Sender*/) {
  if (OnDinle) OnDinle(this, SecilenPaket(), trkSesDuzeyi->Position());
  tmrDurumTimer(this);
}

void TfrmSes::btnZilDinleClick(TObject* /*Sender*/) {
  const TZilSesi zil = ZiliOku();
  if (zil.Sure > 0 && OnZilDinle) OnZilDinle(this, zil, trkSesDuzeyi->Position());
  tmrDurumTimer(this);
}

TfrmSes::TKisayolSonucu TfrmSes::KisayollariAl(const TEkAyarlar& a) {
  auto al = [this](const auto& olay, const TKisayol& kisayol) {
    return !olay || olay(this, kisayol);
  };
  al(OnTarihKisayolAl, TKisayol{});
  if (!al(OnKisayolAl, a.Kisayol)) return TKisayolSonucu::SaatReddedildi;
  if (!al(OnTarihKisayolAl, a.TarihKisayol)) return TKisayolSonucu::TarihReddedildi;
  return TKisayolSonucu::Alindi;
}

bool TfrmSes::TKisayolKutusu::Olur(const TKisayol& kisayol) {
  // A key alone, or with Shift only, would take it from typing everywhere.
  if (!kisayol.Bos() && !(kisayol.Degistirici & kTekBasinaOlmaz)) {
    Bilgi->SetCaption(Ansi(KisayolMetni(kisayol) + " olmaz: Ctrl, Alt ya da Win ile seçin."));
    return false;
  }
  return true;
}

void TfrmSes::btnKisayolSilClick(TObject* /*Sender*/) { saatKisayolu_.Sil(); }

void TfrmSes::btnTarihKisayolSilClick(TObject* /*Sender*/) { tarihKisayolu_.Sil(); }

void TfrmSes::btnKaydetClick(TObject* /*Sender*/) {
  // A file that cannot be written changes nothing: the window stays open
  // with the choices, and the clock goes on as before.
  const TEkAyarlar secilen = Secilenler(*Ayarlar);
  // A chime of the user's that cannot play is told here, and nothing is
  // saved; one kept because it is gone was not chosen now, and is kept.
  if (!ZiliOku().Sorun.empty() && !EksikZilSecili()) return;
  if (!saatKisayolu_.Olur(secilen.Kisayol) || !tarihKisayolu_.Olur(secilen.TarihKisayol)) return;
  // One combination cannot ask for both.
  if (!secilen.TarihKisayol.Bos() && secilen.TarihKisayol == secilen.Kisayol) {
    lblTarihKisayolBilgi->SetCaption(
        Ansi(KisayolMetni(secilen.TarihKisayol) + " saati söyletiyor: başka tuşlar seçin."));
    return;
  }
  // A combination another program holds is told here, and nothing is saved.
  if (const TKisayolSonucu sonuc = KisayollariAl(secilen); sonuc != TKisayolSonucu::Alindi) {
    KisayollariAl(*Ayarlar);
    const bool saat = sonuc == TKisayolSonucu::SaatReddedildi;
    (saat ? lblKisayolBilgi : lblTarihKisayolBilgi)
        ->SetCaption(Ansi(KisayolBaskasinda(saat ? secilen.Kisayol : secilen.TarihKisayol)));
    return;
  }
  // A write that fails gives the held combinations back.
  ScopeGuard eskisineDon([&] { KisayollariAl(*Ayarlar); });
  EkAyarlariYaz(secilen);
  eskisineDon.Dismiss();
  *Ayarlar = secilen;
  Close();
  if (OnKaydedildi) OnKaydedildi(this);
}
