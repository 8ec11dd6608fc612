#include "settings/KayitPenceresi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/look.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/kernel.h"
#include "platform/layout.h"
#include "platform/text.h"
#include "platform/wave.h"
#include "settings/EkPencereler.h"
#include "settings/SesPaketi.h"
#include "settings/SesParcalari.h"
#include "settings/SesParcalariEk.h"

using namespace plat;

TfrmKayit* frmKayit = nullptr;

namespace {

constexpr TFormLayout kPencere{"frmKayit", u8"Kendi sesimi kaydet", 440, Satir(10) + 4,
                               KoyuKirmizi};

// In creation order, which is the tab order; each label comes right before
// the control it names, so its access key and a screen reader find it.
constexpr TControlLayout kKontroller[] = {
    {"lblAd", 16, Satir(0) + 4, 100, 20, u8"Paketin &adı:", &kBeyaz, 0},
    {"txtAd", 120, Satir(0), 304, 24, u8"", &kSiyah, 1},
    {"lblParca", 16, Satir(1) + 4, 100, 20, u8"&Parça:", &kBeyaz, 2},
    {"cmbParca", 120, Satir(1), 304, 320, u8"", &kSiyah, 3},
    {"lblMetin", 16, Satir(2) + 4, 100, 20, u8"&Söylenecek:", &kBeyaz, 4},
    {"mmoMetin", 120, Satir(2), 304, 50, u8"", &kSiyah, 5},
    {"btnKayit", 120, Satir(4), 150, 28, u8"Kayda &başla", &kSiyah, 6},
    {"btnDinle", 280, Satir(4), 80, 28, u8"Di&nle", &kSiyah, 7},
    {"lblDuzey", 16, Satir(5) + 4, 100, 20, u8"Düzey:", &kBeyaz, 8},
    {"pbDuzey", 120, Satir(5) + 6, 304, 16, u8"", nullptr, 9},
    {"lblDurumBaslik", 16, Satir(6) + 4, 100, 20, u8"Durum:", &kBeyaz, 10},
    {"lblDurum", 120, Satir(6) + 4, 304, 60, u8"", &kBeyaz, 11},
    {"lblTuslar", 16, Satir(8) + 16, 408, 32,
     u8"Enter kaydı başlatır ve bitirir; Esc kaydı iptal eder, pencereyi kapatır.", &kBeyaz, 12},
};

// A take may begin and end with some silence before the limit cuts it.
constexpr std::int32_t kSessizPayMs = 2000;
// A device whose samples have not filled that by this much later has
// stopped (unplugged, or the computer asleep): the take ends by the clock.
constexpr std::int32_t kGecikmePayMs = 3000;

constexpr int kTemelParca = static_cast<int>(std::size(kSesParcalari));

// The clips in the list's order: the ones every pack has, then the groups'.
const TSesParcasi& Parca(int i) {
  return i < kTemelParca ? kSesParcalari[i] : kEkSesParcalari[i - kTemelParca].Parca;
}

// A group's clip is listed under its group's name, with the longest it may
// be, which a take of it is cut at.
AnsiString ListedekiAdi(const TEkSesParcasi& ek) {
  return Ansi(std::string(SesGrubuAdi(ek.Grup)) + ": " + ek.Parca.Metin + " (en çok " +
              std::to_string(ek.Parca.SinirMs / 1000) + " sn)");
}

// The folder of the user's pack of that name; none for a name that is no
// plain folder name, or without an application data folder.
std::string PaketKlasoru(const std::string& paket) {
  if (!PaketAdiGecerli(paket) || KullaniciSesKlasoru().empty()) return {};
  return KullaniciSesKlasoru() + "\\" + paket;
}

std::string DosyaYolu(const std::string& klasor, std::int32_t numara) {
  return klasor + "\\" + std::to_string(numara) + ".wav";
}

// A clip's file as the state tells it: its length, not recorded, or why it
// cannot be played.
AnsiString DosyaDurumu(std::int32_t numara, const TSesDosyasi& dosya) {
  if (dosya.Ses) return KayitDurumuMetni({TKayitDurumu::Hazir, {}, dosya.Ses->SureMs});
  if (dosya.Eksik) return KayitDurumuMetni({});
  return Ansi(std::to_string(numara) + ".wav: ") + dosya.Sorun;
}

}  // namespace

TfrmKayit::TfrmKayit(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);
  lblAd = Place<TLabel>(this, LayoutOf(kKontroller, "lblAd"));
  txtAd = Place<TEdit>(this, LayoutOf(kKontroller, "txtAd"));
  txtAd->SetText(Ansi("Benim sesim"));
  lblParca = Place<TLabel>(this, LayoutOf(kKontroller, "lblParca"));
  cmbParca = Place<TComboBox>(this, LayoutOf(kKontroller, "cmbParca"));
  for (const TSesParcasi& p : kSesParcalari) cmbParca->Items.push_back(Ansi(p.Metin));
  for (const TEkSesParcasi& ek : kEkSesParcalari) cmbParca->Items.push_back(ListedekiAdi(ek));
  cmbParca->SetItemIndex(0);
  lblMetin = Place<TLabel>(this, LayoutOf(kKontroller, "lblMetin"));
  mmoMetin = Place<TMemo>(this, LayoutOf(kKontroller, "mmoMetin"));
  mmoMetin->ReadOnly = true;
  btnKayit = Place<TButton>(this, LayoutOf(kKontroller, "btnKayit"));
  btnKayit->OnClick = [this](TObject* s) { btnKayitClick(s); };
  btnDinle = Place<TButton>(this, LayoutOf(kKontroller, "btnDinle"));
  btnDinle->OnClick = [this](TObject* s) { btnDinleClick(s); };
  lblDuzey = Place<TLabel>(this, LayoutOf(kKontroller, "lblDuzey"));
  pbDuzey = Place<TProgressBar>(this, LayoutOf(kKontroller, "pbDuzey"));
  lblDurumBaslik = Place<TLabel>(this, LayoutOf(kKontroller, "lblDurumBaslik"));
  lblDurum = Place<TLabel>(this, LayoutOf(kKontroller, "lblDurum"));
  lblTuslar = Place<TLabel>(this, LayoutOf(kKontroller, "lblTuslar"));
  for (TLabel* etiket :
       {lblAd, lblParca, lblMetin, lblDuzey, lblDurumBaslik, lblDurum, lblTuslar}) {
    etiket->ShowAccelChar = etiket == lblAd || etiket == lblParca || etiket == lblMetin;
    etiket->Transparent = true;
  }
  // The state, or what went wrong, in as many lines as it takes.
  lblDurum->WordWrap = true;
  lblTuslar->WordWrap = true;
  FitToText(*this);

  tmrDurum = DurumSaati(this, [this](TObject* s) { tmrDurumTimer(s); });
  Giris.OnData = [this](std::span<const std::int16_t> ornekler) { Geldi(ornekler); };
  Giris.OnError = [this](int kod) {
    Kesildi(Ansi("Ses girişi kayıt sırasında durdu (hata " + std::to_string(kod) +
                 "): kayıt yazılmadı."));
  };
  DefaultButton = btnKayit;
  // Esc closes as the title bar's close does, and either ends a take
  // unwritten: one half done is rarely the one wanted.
  OnCancel = [this](TObject*) { Close(); };
  OnClose = [this](TObject*) {
    if (Kaydediyor()) IptalEt();
  };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TfrmKayit::FormShow(TObject* /*Sender*/) {
  gosterilen_ = -2;
  tmrDurum->SetEnabled(true);
  tmrDurumTimer(this);
}

void TfrmKayit::tmrDurumTimer(TObject* /*Sender*/) {
  if (!Visible()) {
    tmrDurum->SetEnabled(false);
    return;
  }
  if (Kaydediyor() && TickCount64() >= sonZaman_)
    Kesildi(Ansi("Ses girişinden ses gelmiyor: kayıt durdu, yazılmadı."));
  const bool konusuyor = OnKonusuyor && OnKonusuyor(this);
  btnKayit->SetEnabled(Kaydediyor() || !konusuyor);
  btnDinle->SetEnabled(!Kaydediyor() && !konusuyor);
  if (!Kaydediyor() && cmbParca->ItemIndex() != gosterilen_) ParcayiGoster();
}

std::string TfrmKayit::PaketAdi() const { return Utf8(txtAd->Text()); }

TSesDosyasi TfrmKayit::Dosyasi(const TSesParcasi& parca) const {
  const std::string klasor = PaketKlasoru(PaketAdi());
  if (klasor.empty()) return {{}, true, {}};
  return SesDosyasiniOku(DosyaYolu(klasor, parca.Numara), parca.SinirMs);
}

void TfrmKayit::ParcayiGoster() {
  gosterilen_ = cmbParca->ItemIndex();
  if (gosterilen_ < 0) return;
  mmoMetin->SetCaption(Ansi(Parca(gosterilen_).Metin));
  const std::int32_t numara = Parca(gosterilen_).Numara;
  lblDurum->SetCaption(DosyaDurumu(numara, Dosyasi(Parca(gosterilen_))));
}

void TfrmKayit::btnKayitClick(TObject* /*Sender*/) {
  if (Kaydediyor())
    Durdur();
  else
    Basla();
}

void TfrmKayit::Basla() {
  // The buttons follow the clock at the next status tick; the take waits now.
  if (cmbParca->ItemIndex() < 0 || (OnKonusuyor && OnKonusuyor(this))) return;
  if (!PaketAdiGecerli(PaketAdi())) {
    lblDurum->SetCaption(
        Ansi("Paketin adı bir klasör adı olmalı: \\ / : * ? \" < > | olmadan, CON ya da NUL gibi "
             "bir aygıt adı olmadan."));
    return;
  }
  ham_.clear();
  paket_ = PaketAdi();
  if (const int kod = Giris.Start()) {
    lblDurum->SetCaption(Ansi("Ses girişi yok ya da açılamıyor (hata " + std::to_string(kod) +
                              "): bir mikrofon bağlayıp yeniden deneyin."));
    return;
  }
  kaydedilen_ = cmbParca->ItemIndex();
  sonZaman_ = TickCount64() +
              static_cast<std::uint64_t>(Parca(kaydedilen_).SinirMs + kSessizPayMs + kGecikmePayMs);
  gecenSaniye_ = -1;
  // The take is for the pack and the clip it began with.
  txtAd->SetEnabled(false);
  cmbParca->SetEnabled(false);
  btnKayit->SetCaption(Ansi("Kaydı &durdur"));
  btnDinle->SetEnabled(false);
  SureyiGoster();
  tmrDurum->SetEnabled(true);
}

void TfrmKayit::SureyiGoster() {
  const std::int32_t sinir = Parca(kaydedilen_).SinirMs / 1000;
  const auto gecen = std::min(static_cast<std::int32_t>(ham_.size() / kKayitHizi), sinir);
  // Once a second: a screen reader reads each change of the state.
  if (std::exchange(gecenSaniye_, gecen) == gecen) return;
  lblDurum->SetCaption(
      Ansi("Kaydediliyor: " + std::to_string(gecen) + " / " + std::to_string(sinir) + " saniye"));
}

void TfrmKayit::Geldi(std::span<const std::int16_t> ornekler) {
  ham_.insert(ham_.end(), ornekler.begin(), ornekler.end());
  pbDuzey->SetPosition(DuzeyOlcusu(ornekler));
  const auto sinir =
      static_cast<std::size_t>(Parca(kaydedilen_).SinirMs + kSessizPayMs) * kKayitHizi / 1000;
  if (ham_.size() >= sinir) {
    ham_.resize(sinir);
    Durdur();
    return;
  }
  SureyiGoster();
}

void TfrmKayit::Bitir() {
  Giris.Stop();
  ham_.clear();
  btnKayit->SetCaption(Ansi("Kayda &başla"));
  txtAd->SetEnabled(true);
  cmbParca->SetEnabled(true);
  pbDuzey->SetPosition(0);
  gosterilen_ = -2;
}

void TfrmKayit::IptalEt() {
  Bitir();
  tmrDurumTimer(this);
}

void TfrmKayit::Kesildi(const AnsiString& neden) {
  Bitir();
  gosterilen_ = kaydedilen_;
  lblDurum->SetCaption(neden + Ansi(" Mikrofonu denetleyip yeniden deneyin."));
  tmrDurumTimer(this);
}

void TfrmKayit::Durdur() {
  const TSesParcasi& parca = Parca(kaydedilen_);
  const TKayit kayit = KaydiIsle(ham_, parca.SinirMs);
  Bitir();
  // Only a good take replaces what the pack holds; the state says what to
  // do about the others, and stays until another clip is shown.
  if (kayit.Durum != TKayitDurumu::Hazir) {
    gosterilen_ = kaydedilen_;
    lblDurum->SetCaption(KayitDurumuMetni(kayit));
  } else {
    const std::string klasor = PaketKlasoru(paket_);
    const std::string dosya = DosyaYolu(klasor, parca.Numara);
    const int kod = klasor.empty() || !ForceDirectory(klasor)
                        ? ERROR_PATH_NOT_FOUND_
                        : WriteWholeFile(dosya, WaveImage(kayit.Ornekler, kKayitHizi));
    if (kod) {
      gosterilen_ = kaydedilen_;
      lblDurum->SetCaption(Ansi("Kayıt yazılamadı (hata " + std::to_string(kod) + "): " + dosya));
    } else if (OnYazildi) {
      OnYazildi(this, paket_, parca.Numara);
    }
  }
  tmrDurumTimer(this);
}

void TfrmKayit::btnDinleClick(TObject* /*Sender*/) {
  const int i = cmbParca->ItemIndex();
  if (i < 0 || Kaydediyor() || !OnCal) return;
  const std::int32_t numara = Parca(i).Numara;
  // Read again: the file may have changed since it was shown.
  const TSesDosyasi dosya = Dosyasi(Parca(i));
  if (dosya.Ses)
    OnCal(this, *dosya.Ses);
  else
    lblDurum->SetCaption(DosyaDurumu(numara, dosya));
  tmrDurumTimer(this);
}
