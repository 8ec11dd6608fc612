// The settings: the record, the record file beside the executable, the
// settings window and start with Windows.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/record_file.h"
#include "platform/short_string.h"

// One settings record: four one-character short strings, 8 bytes.
struct TAyarKaydi {
  plat::ShortString<1> SaatAyar;     // "1".."4": the schedule
  plat::ShortString<1> BalonGoster;  // "1": show the balloon
  plat::ShortString<1> Sessiz;       // "1": do not speak, "0": speak
  plat::ShortString<1> Otomatik;     // "1": start with Windows
};
static_assert(sizeof(TAyarKaydi) == 8, "a settings record is 8 bytes");

// Shared by the main window and the settings window.
extern TAyarKaydi AyarKaydi;
extern plat::TRecordFile AyarDosyasi;

inline constexpr const char* AyarDosyaAdi = "Belmora Razi.ktz";

// Opens the settings file beside the executable, creating it when it cannot
// be opened. Reports nothing.
void AyarDosyasiniAc();
// Record n of the file into AyarKaydi / AyarKaydi as record n.
void AyarOku(int n);
void AyarYaz(int n);

// Writes (flag true) or removes (flag false) the Run value `valueName` with `path`.
void OtomatikBaslat(const std::string& path, const plat::AnsiString& valueName, bool flag);

class TfrmAyarlar : public plat::TForm {
 public:
  explicit TfrmAyarlar(plat::TComponent* owner);

  plat::TSpeedButton* btnKaydet;
  plat::TImage* imgLogo;
  plat::TBevel* Bevel1;
  plat::TRadioGroup* rgpSaatAyar;
  plat::TCheckBox* chkTrayBalon;
  plat::TCheckBox* chkKonusarak;
  plat::TCheckBox* chkOtomatik;

  void FormCreate(plat::TObject* Sender);
  void FormShow(plat::TObject* Sender);
  void FormActivate(plat::TObject* Sender);
  void btnKaydetClick(plat::TObject* Sender);
  void AyarlariGoster();
};

extern TfrmAyarlar* frmAyarlar;

// Resets the unit-level state to its start-of-process values (tests).
void ResetAyarlarUnit();
