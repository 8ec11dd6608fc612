// TfrmAna: creation, the splash, boot detection, the tray menu and exit.
#include "app/Torvi.h"

#include <utility>

#include "about/Hakkinda.h"
#include "app/Torvi_state.h"
#include "common/look.h"
#include "platform/application.h"
#include "platform/kernel.h"
#include "platform/layout.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/Ayarlar.h"
#include "settings/KayitPenceresi.h"
#include "settings/SesPenceresi.h"
#include "settings/SessizlikPenceresi.h"

using namespace plat;

TfrmAna* frmAna = nullptr;

void TorviSaat(TApplication& application) {
  application.Initialize();
  application.SetTitle(ProgramAdi);
  application.CreateForm(frmAna);
  application.CreateForm(frmAyarlar);
  application.CreateForm(frmHakkinda);
  application.Run();
}

namespace {

// The labels' font: "Comic Sans MS", bold, white, Turkish character set.
constexpr TFontSpec kEtiket{YaziTipi, 13, true, clWhite, TFontCharset::Turkish};
constexpr TFontSpec kUrunEtiketi{YaziTipi, 19, true, clWhite, TFontCharset::Turkish};

constexpr TFormLayout kPencere{"frmAna", u8"ToRVI RazI 1.0", 261,
                               198,      KoyuKirmizi,        TBorderStyle::bsNone};

// The splash's controls, in pixels at 96 DPI, in creation order. The edit box
// lies to the right of the 261-pixel-wide client area and is never seen.
constexpr TControlLayout kKontroller[] = {
    {"txtSaat", 528, 8, 137, 19, u8"", nullptr, 0},
    {"Image1", -4, -2, 273, 203},
    {"Label1", 64, 16, 146, 19, u8"ToRVI RazI serisinden", &kEtiket},
    {"Label2", 16, 48, 233, 27, u8"---> BeLMoRa RazI <---", &kUrunEtiketi},
    {"Label3", 16, 96, 232, 19, u8"Programlayan Torvi Razı.........", &kEtiket},
    {"Label4", 16, 128, 234, 19, u8"...........Seslendiren Torvi Razı", &kEtiket},
    {"Image2", 101, 153, 52, 39},
};

// An item of the menu, or of one of its submenus (`into`).
TMenuItem* Item(TPopupMenu* menu, std::vector<TMenuItem*>& into, const char* name,
                std::string_view caption, int bitmap) {
  auto* item = Make<TMenuItem>(menu);
  item->Name = name;
  item->Caption = Ansi(caption);
  item->BitmapId = bitmap;
  into.push_back(item);
  return item;
}
TMenuItem* Item(TPopupMenu* menu, const char* name, std::string_view caption, int bitmap) {
  return Item(menu, menu->Items, name, caption, bitmap);
}

}  // namespace

TfrmAna::TfrmAna(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);

  txtSaat = Place<TEdit>(this, LayoutOf(kKontroller, "txtSaat"));

  tmrSaat = Make<TTimer>(this);
  tmrSaat->Name = "tmrSaat";
  tmrSaat->SetEnabled(false);
  tmrSaat->SetInterval(1000);
  tmrSaat->OnTimer = [this](TObject* s) { SaatTiki(s); };

  tmrSaatOku = Make<TTimer>(this);
  tmrSaatOku->Name = "tmrSaatOku";
  tmrSaatOku->SetEnabled(false);
  tmrSaatOku->SetInterval(1);
  tmrSaatOku->OnTimer = [this](TObject* s) { tmrSaatOkuTimer(s); };

  tray = Make<TantTaskbarIcon>(this);
  tray->Name = "tray";

  // The splash timer is armed only once FormCreate has found no other
  // instance running (see FormCreate).
  tmrTray = Make<TTimer>(this);
  tmrTray->Name = "tmrTray";
  tmrTray->SetEnabled(false);
  tmrTray->SetInterval(2500);
  tmrTray->OnTimer = [this](TObject* s) { tmrTrayTimer(s); };

  TrayPopup = Make<TPopupMenu>(this);
  TrayPopup->Name = "TrayPopup";
  adas1 = Item(TrayPopup, "adas1", "Saati Söyle..!", IDB_MENU_SAY);
  TarihiSoyle1 = Item(TrayPopup, "TarihiSoyle1", "Tarihi Söyle", 0);
  SaatiSustur1 = Item(TrayPopup, "SaatiSustur1", "Saati Sustur...", IDB_MENU_MUTE);
  SessizKal1 = Item(TrayPopup, "SessizKal1", "Sessiz Kal", 0);
  BirSaat1 = Item(TrayPopup, SessizKal1->Items, "BirSaat1", "1 Saat", 0);
  UcSaat1 = Item(TrayPopup, SessizKal1->Items, "UcSaat1", "3 Saat", 0);
  // Its caption names the time: SusturmayiGoster.
  SessizlikSonu1 = Item(TrayPopup, SessizKal1->Items, "SessizlikSonu1", "", 0);
  N4 = Item(TrayPopup, SessizKal1->Items, "N4", "-", 0);
  SesiAc1 = Item(TrayPopup, SessizKal1->Items, "SesiAc1", "Sesi Aç", 0);
  N1 = Item(TrayPopup, "N1", "-", 0);
  Ayarlar1 = Item(TrayPopup, "Ayarlar1", "Ayarlar", IDB_MENU_SETUP);
  Ses1 = Item(TrayPopup, "Ses1", "Ses...", 0);
  Sessizlik1 = Item(TrayPopup, "Sessizlik1", "Sessizlik...", 0);
  N2 = Item(TrayPopup, "N2", "-", 0);
  k1 = Item(TrayPopup, "k1", "Hakkında", IDB_MENU_ABOUT);
  N3 = Item(TrayPopup, "N3", "-", 0);
  k2 = Item(TrayPopup, "k2", "Çıkış", IDB_MENU_EXIT);
  adas1->OnClick = [this](TObject* s) { adas1Click(s); };
  TarihiSoyle1->OnClick = [this](TObject* s) { TarihiSoyle1Click(s); };
  SaatiSustur1->OnClick = [this](TObject* s) { SaatiSustur1Click(s); };
  BirSaat1->OnClick = [this](TObject*) { SessizKal(TSusturma::BirSaat); };
  UcSaat1->OnClick = [this](TObject*) { SessizKal(TSusturma::UcSaat); };
  SessizlikSonu1->OnClick = [this](TObject*) { SessizKal(TSusturma::SessizSaatSonu); };
  SesiAc1->OnClick = [this](TObject* s) { SesiAc1Click(s); };
  Ayarlar1->OnClick = [this](TObject* s) { Ayarlar1Click(s); };
  Ses1->OnClick = [this](TObject* s) { Ses1Click(s); };
  Sessizlik1->OnClick = [this](TObject* s) { Sessizlik1Click(s); };
  k1->OnClick = [this](TObject* s) { k1Click(s); };
  k2->OnClick = [this](TObject* s) { k2Click(s); };

  {
    TIcon icon;
    icon.LoadSmallFromResource(IDI_TRAY);
    tray->SetIcon(icon);
  }
  tray->SetHint("BeLMoRa RazI");
  tray->PopupMenu = TrayPopup;
  tray->OnDblClick = [this](TObject* s) { trayDblClick(s); };

  Baloncuk = Make<TTrayBalon>(this);
  Baloncuk->Name = "Baloncuk";
  Baloncuk->Icon().LoadSmallFromResource(IDI_BALLOON);
  Baloncuk->TipTitle = "ToRVI RazI";
  Baloncuk->TipInfo = Ansi(u8"BeLMoRa RazI - ToRVI RazI serisinden konuşan saat");

  Kisayol = Make<THotKey>(this);
  Kisayol->Name = "Kisayol";
  Kisayol->OnHotKey = [this](TObject* s) { KisayolBasildi(s); };
  TarihKisayol = Make<THotKey>(this);
  TarihKisayol->Name = "TarihKisayol";
  TarihKisayol->OnHotKey = [this](TObject* s) { TarihiSoyle1Click(s); };

  Image1 = Place<TImage>(this, LayoutOf(kKontroller, "Image1"));
  Image1->PictureId = IDB_SPLASH;
  Image1->Stretch = true;
  Image1->Transparent = true;

  Label1 = Place<TLabel>(this, LayoutOf(kKontroller, "Label1"));
  Label2 = Place<TLabel>(this, LayoutOf(kKontroller, "Label2"));
  Label2->Color = clBlack;  // opaque, on black
  Label3 = Place<TLabel>(this, LayoutOf(kKontroller, "Label3"));
  Label4 = Place<TLabel>(this, LayoutOf(kKontroller, "Label4"));
  for (auto* label : {Label1, Label3, Label4}) label->Transparent = true;

  Image2 = Place<TImage>(this, LayoutOf(kKontroller, "Image2"));
  Image2->PictureId = IDB_LOGO;
  Image2->Transparent = true;
  FitToText(*this);

  tmrSusturma = Make<TTimer>(this);
  tmrSusturma->Name = "tmrSusturma";
  tmrSusturma->SetEnabled(false);
  tmrSusturma->OnTimer = [this](TObject* s) { tmrSusturmaTimer(s); };

  tmrZil = Make<TTimer>(this);
  tmrZil->Name = "tmrZil";
  tmrZil->SetEnabled(false);
  tmrZil->OnTimer = [this](TObject* s) { tmrZilTimer(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TfrmAna::FormCreate(TObject* /*Sender*/) {
  // Another instance must find nothing of this one but the message: no
  // timer of this window runs before the mutex has been checked.
  const MutexResult mutex = CreateMutexA(ProgramAdi);
  if (mutex.LastError == ERROR_ALREADY_EXISTS_) {
    Application->MessageBox(Ansi("Program Şuan Çalışıyor..!"), ProgramAdi, MB_OK_);
    Halt(0);
  }
  tmrTray->SetEnabled(true);
  AyarDosyasiniAc();
  EkAyarlariYukle();
  AcikKalma();
}

void TfrmAna::AcikKalma() {
  // The 64-bit count: a start 49.7 days after boot is no boot.
  if (TickCount64() < 60000) {
    AcilisModu = true;
    SimdiSoyle = true;
  }
}

void TfrmAna::tmrTrayTimer(TObject* /*Sender*/) {
  if (Visible()) {
    tray->ShowIcon();
    Hide();
  }
  // The clock's timer takes over from this one, which stays to ask again
  // while the system refuses the clock a timer.
  SaatiKur(1000);
  if (!tmrSaat->Enabled()) return SaatReddiniBildir();
  tmrTray->SetEnabled(false);
  if (!EkAyarYakinmasi.empty())
    Application->ShowException(Exception(std::exchange(EkAyarYakinmasi, AnsiString())));
  KayitliKisayoluAl();
  // The settings before the first tick, so that a request in the first
  // minute finds them; a file that cannot be read says so now, as at every
  // full minute (and ends this handler, so it comes last).
  AyarlariYukle();
}

void TfrmAna::Ayarlar1Click(TObject* /*Sender*/) { frmAyarlar->Show(); }

void TfrmAna::k1Click(TObject* /*Sender*/) { frmHakkinda->Show(); }

void TfrmAna::trayDblClick(TObject* /*Sender*/) { Ayarlar1->Click(); }

void TfrmAna::k2Click(TObject* /*Sender*/) {
  // An error box open under the menu goes on running timers in its own
  // loop: nothing of the program may tick again once it is ending.
  for (TComponent* form : Application->Components())
    for (TComponent* component : form->Components())
      if (auto* timer = dynamic_cast<TTimer*>(component)) timer->SetEnabled(false);
  // Exit always ends the program: a tray icon or a file that cannot be let
  // go of is reported, and the main window is closed all the same.
  const ScopeGuard closeAnyway([this] { Close(); });
  Kisayol->Release();
  TarihKisayol->Release();
  tray->SetVisible(false);
  AyarDosyasi.Close();
}
