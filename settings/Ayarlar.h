// The settings: the record, the record file beside the executable, the
// settings window and start with Windows.
#pragma once

#include <string>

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

// The folder under the user's application data that holds the settings file
// when the executable's folder cannot be written.
inline constexpr const char* AyarKlasoruAdi = "BeLMoRa RazI";

// Opens the settings file beside the executable, creating it when it cannot
// be opened. Where it cannot be written, the user's copy in the user's
// application data folder is used once a save has made it; until then a
// file that can be read is read, and the first save copies it there; with
// no file to read, the user's copy is created. Reports nothing.
void AyarDosyasiniAc();
// For the clock's reload, while the file is closed (another program held it
// shut when it was opened): opens it again. The first time it stays shut
// the reload goes on and reports that; later ones (false) end the reload
// without a word until the file opens.
[[nodiscard]] bool AyarDosyasiniYenidenAc();
// Drops the file and what the reload has reported (tests).
void AyarDosyasiniBirak();
// The folder (UTF-8) of the settings file in use: the executable's, or the
// user's where the fallback applies (for a file beside the executable that
// may only be read, from its first save on). Other settings files of the
// program live beside it.
std::string AyarKlasoru();
// Where the settings file in use may only be read, moves the settings to the
// user's copy (as the first save into it does), so that AyarKlasoru() is a
// folder that can be written. Raises the I/O error where that fails.
void YazilabilirKlasoreGec();
// Record n of the file into AyarKaydi (a file never saved into reads as the
// settings window's choices at creation) / AyarKaydi as record n.
void AyarOku(int n);
void AyarYaz(int n);

// Makes the program start with Windows (flag true) or not (flag false)
// through the Run value `valueName`, with the executable `path` (UTF-8) as
// its command: in the machine-wide Run key where it can be written, else in
// the current user's, never in both.
void OtomatikBaslat(const std::string& path, const plat::AnsiString& valueName, bool flag);
// True when a Run value `valueName` makes the program start with Windows
// (in the machine-wide or the current user's Run key).
bool OtomatikBasliyor(const plat::AnsiString& valueName);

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
  // Records 1 to 3 into the schedule and the first two check boxes: the part
  // of the load that the main window's reload shares.
  void IlkUcAyariGoster();
};

extern TfrmAyarlar* frmAyarlar;
