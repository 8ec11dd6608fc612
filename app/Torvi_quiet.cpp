// TfrmAna: keeping quiet, and the settings of the INI file with their
// window. The rules are plain functions (settings/Sessizlik); here they meet
// the clock, the shell and the INI file.
#include <algorithm>
#include <cmath>

#include "app/Torvi.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/icon.h"
#include "platform/kernel.h"
#include "platform/text.h"
#include "resource_ids.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"
#include "settings/KayitPenceresi.h"
#include "settings/SessizlikPenceresi.h"

using namespace plat;

TBildirimIzni TfrmAna::BildirimeIzin(bool zamanli, bool zilli) {
  // Only a scheduled announcement asks the shell: a request is answered anyway.
  const TUserNotificationState durum =
      zamanli ? QueryUserNotificationState() : TUserNotificationState::Unknown;
  TBildirimIzni izin =
      BildirimIzni(EkAyarlar, UtcNow(), durum, zamanli, AyarKaydi.Sessiz == "0" || zilli);
  // A take being recorded must not hold the clock's voice.
  if (frmKayit && frmKayit->Kaydediyor()) izin.Konus = false;
  return izin;
}

void TfrmAna::EkAyarlariYukle() {
  const std::vector<AnsiString> yakinmalar = EkAyarOkuyucu.Oku(EkAyarlar);
  SesiUygula();
  AnsiString metin;
  for (const AnsiString& y : yakinmalar) metin += (metin.empty() ? "" : "\r\n") + y;
  SusturmayiGoster();
  // Told once the program's windows are all made (tmrTrayTimer): a box runs
  // the timers in its own loop, and the splash's would find them missing.
  EkAyarYakinmasi = metin;
}

void TfrmAna::SessizKal(TSusturma secim) {
  // Quiet at once, as "Saati Sustur..." makes it; a file that cannot be
  // written is told, and only a restart forgets the mute.
  EkAyarlar.SusturmaBitisi = SusturmaSonu(EkAyarlar, UtcNow(), secim);
  SaatiSustur1Click(SaatiSustur1);
  SusturmayiGoster();
  EkAyarlariYaz(EkAyarlar);
}

void TfrmAna::SesiAc1Click(TObject* /*Sender*/) {
  EkAyarlar.SusturmaBitisi.reset();
  SusturmayiGoster();
  EkAyarlariYaz(EkAyarlar);
}

void TfrmAna::Sessizlik1Click(TObject* /*Sender*/) { SessizlikPenceresi().Show(); }

TfrmSessizlik& TfrmAna::SessizlikPenceresi() {
  // Made when first asked for, as "Ses..." is: nothing of it at rest
  // until the user opens it.
  if (!frmSessizlik) {
    Application->CreateForm(frmSessizlik);
    SessizlikPenceresiniBagla(*frmSessizlik);
  }
  return *frmSessizlik;
}

void TfrmAna::SessizlikPenceresiniBagla(TfrmSessizlik& pencere) {
  pencere.Ayarlar = &EkAyarlar;
  pencere.OnKaydedildi = [this](TObject*) { SusturmayiGoster(); };
}

void TfrmAna::SusturmayiGoster() {
  SessizlikSonu1->Caption = Ansi(SaateKadar(SessizlikSonu(EkAyarlar)) + " Kadar");
  const TDateTime simdi = UtcNow();
  const bool sessiz = Susturulmus(EkAyarlar, simdi);
  // Hint and icon reach the shell at once, and with the icon's re-add after
  // the taskbar has restarted.
  if (sessiz) {
    const auto dakika =
        static_cast<int>(std::llround(UtcToLocal(*EkAyarlar.SusturmaBitisi) * 1440) % 1440);
    tray->SetHint(Ansi("BeLMoRa RazI - " + SaateKadar(dakika) + " kadar sessiz"));
  } else {
    tray->SetHint("BeLMoRa RazI");
  }
  TIcon icon;
  icon.LoadSmallFromResource(sessiz ? IDI_TRAY_QUIET : IDI_TRAY);
  tray->SetIcon(icon);

  tmrSusturma->SetEnabled(false);
  if (!sessiz) return;
  // A little past the end, so that the mute has surely ended when it fires.
  const auto kalan = DaysToMs(*EkAyarlar.SusturmaBitisi - simdi) + 50;
  tmrSusturma->SetInterval(static_cast<std::uint32_t>(std::max<long long>(kalan, 1)));
  tmrSusturma->SetEnabled(true);
}

void TfrmAna::tmrSusturmaTimer(TObject* /*Sender*/) { SusturmayiGoster(); }
