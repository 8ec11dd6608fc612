// TfrmKayit: the recorder, where a user makes a voice pack of their own: a
// name for the pack, and for each of the clips the words it says, a take
// from the default input device, listened to and told in words. Each take
// goes into the user's pack folder, trimmed and levelled, as a whole file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/sound_in.h"
#include "platform/timer.h"
#include "settings/Kaydedici.h"
#include "settings/SesPaketi.h"
#include "settings/SesParcalari.h"

class TfrmKayit : public plat::TForm {
 public:
  explicit TfrmKayit(plat::TComponent* owner);

  plat::TLabel* lblAd;
  plat::TEdit* txtAd;
  plat::TLabel* lblParca;
  // The clips in the order of the table of clips, then those of the
  // everyday wording and the date, each under its group's name.
  plat::TComboBox* cmbParca;
  plat::TLabel* lblMetin;
  plat::TMemo* mmoMetin;  // the words of the chosen clip, whole
  plat::TButton* btnKayit;
  plat::TButton* btnDinle;
  plat::TLabel* lblDuzey;
  plat::TProgressBar* pbDuzey;  // the input's level while a take runs
  plat::TLabel* lblDurumBaslik;
  plat::TLabel* lblDurum;
  plat::TLabel* lblTuslar;  // what Enter and Esc do
  // While the window shows: the chosen clip's words and state, and the
  // buttons that must wait while the clock speaks.
  plat::TTimer* tmrDurum;
  plat::TSoundInput Giris;

  // Whether the clock is speaking now, so that nothing records or cuts it;
  // the program wires it (unwired: never).
  std::function<bool(plat::TObject* Sender)> OnKonusuyor;
  // Plays a checked clip of the pack; the program wires it to the player
  // its own voice plays through, at the voice's level, the one that lets a
  // clip go only once the sound service is done with it, and counts it as
  // the clock speaking while it plays (unwired: nothing plays).
  std::function<void(plat::TObject* Sender, const TPaketSesi& ses)> OnCal;

  // A take has replaced clip `numara` of pack `paket` (its folder name,
  // UTF-8) on disk.
  std::function<void(plat::TObject* Sender, const std::string& paket, std::int32_t numara)>
      OnYazildi;

  // A take is being recorded: the clock keeps its voice meanwhile.
  bool Kaydediyor() const { return Giris.Recording(); }

  void FormShow(plat::TObject* Sender);
  // Press (or Enter) to start, press again to stop; it stops by itself at
  // the limit. Esc or closing the window cancels it: nothing is written.
  void btnKayitClick(plat::TObject* Sender);
  void btnDinleClick(plat::TObject* Sender);
  void tmrDurumTimer(plat::TObject* Sender);

 private:
  void Basla();
  void Durdur();
  void IptalEt();
  // The device stopped giving samples: the take ends unwritten, told why.
  void Kesildi(const plat::AnsiString& neden);
  // Lets go of the device and puts the window back as it is between takes.
  void Bitir();
  void Geldi(std::span<const std::int16_t> ornekler);
  // The seconds of the take so far, of its clip's limit.
  void SureyiGoster();
  void ParcayiGoster();
  // The clip's file in this pack, read and checked.
  TSesDosyasi Dosyasi(const TSesParcasi& parca) const;
  // The name in the box (UTF-8).
  std::string PaketAdi() const;

  std::vector<std::int16_t> ham_;  // the take under way, as it came
  std::string paket_;              // the pack it is for, checked at its start
  int kaydedilen_ = -1;            // the clip it is for
  std::uint64_t sonZaman_ = 0;     // the tick count by which it has ended
  std::int32_t gecenSaniye_ = -1;  // of the take, as shown
  int gosterilen_ = -2;
};

extern TfrmKayit* frmKayit;
