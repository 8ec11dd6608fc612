// TfrmAna: keeping quiet. The rules are plain functions (settings/Sessizlik);
// here they meet the clock, the shell and the INI file.
#include "app/Torvi.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "settings/Ayarlar.h"
#include "settings/Ayarlar_ini.h"

using namespace plat;

TBildirimIzni TfrmAna::BildirimeIzin(bool zamanli) {
  // Only a scheduled announcement asks the shell: a request is answered anyway.
  const TUserNotificationState durum =
      zamanli ? QueryUserNotificationState() : TUserNotificationState::Unknown;
  return BildirimIzni(EkAyarlar, Now(), durum, zamanli, AyarKaydi.Sessiz == "0");
}

void TfrmAna::EkAyarlariYukle() {
  const std::vector<AnsiString> yakinmalar = EkAyarlariOku();
  AnsiString metin;
  for (const AnsiString& y : yakinmalar) metin += (metin.empty() ? "" : "\r\n") + y;
  if (!metin.empty()) Application->ShowException(Exception(metin));
}
