// The main window TfrmAna: shown once as the splash, then hidden; it owns
// the clock, the speech sequencer, the tray icon, the balloon and the menu.
// Its handlers live in files by concern: Torvi.cpp (creation, splash, menu,
// exit, the program's start), Torvi_clock.cpp (clock tick, reload of the
// settings, the tell-the-time request from the menu and the key
// combination), Torvi_speech.cpp (announcement and sequencer),
// Torvi_quiet.cpp (keeping quiet, the INI file's settings and their window),
// Torvi_pack.cpp (the voice pack in use, and "Dinle" in another),
// Torvi_voice.cpp (the "Ses..." window and the recorder), Torvi_chime.cpp
// (the chime that ends on the minute), Torvi_state.cpp (the state its
// handlers share, declared in Torvi_state.h). Torvi_durations.h holds the
// clips' durations.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/Konusma.h"
#include "common/names.h"
#include "components/TrayBalon.h"
#include "components/antTaskbarIcon.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/hotkey.h"
#include "platform/menu.h"
#include "platform/short_string.h"
#include "platform/timer.h"
#include "platform/voice_player.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Kisayol.h"
#include "settings/SesKaynagi.h"
#include "settings/Sessizlik.h"

class TfrmSessizlik;
class TfrmSes;
class TfrmKayit;

// A clip number as text: up to four digits ("1000" is the spoken zero).
using TSesNo = plat::ShortString<4>;

class TfrmAna : public plat::TForm {
 public:
  explicit TfrmAna(plat::TComponent* owner);

  plat::TEdit* txtSaat;
  plat::TTimer* tmrSaat;
  plat::TTimer* tmrSaatOku;
  TantTaskbarIcon* tray;
  plat::TTimer* tmrTray;
  plat::TPopupMenu* TrayPopup;
  plat::TMenuItem* adas1;
  plat::TMenuItem* TarihiSoyle1;
  plat::TMenuItem* SaatiSustur1;
  plat::TMenuItem* SessizKal1;  // a submenu: quiet for a while
  plat::TMenuItem* BirSaat1;
  plat::TMenuItem* UcSaat1;
  plat::TMenuItem* SessizlikSonu1;
  plat::TMenuItem* N4;
  plat::TMenuItem* SesiAc1;
  plat::TMenuItem* N1;
  plat::TMenuItem* Ayarlar1;
  plat::TMenuItem* Ses1;
  plat::TMenuItem* Sessizlik1;
  plat::TMenuItem* N2;
  plat::TMenuItem* k1;
  plat::TMenuItem* N3;
  plat::TMenuItem* k2;
  TTrayBalon* Baloncuk;
  plat::TImage* Image1;
  plat::TLabel* Label1;
  plat::TLabel* Label2;
  plat::TLabel* Label3;
  plat::TLabel* Label4;
  plat::TImage* Image2;
  plat::TTimer* tmrSusturma;  // fires when the mute ends
  plat::THotKey* Kisayol;
  plat::THotKey* TarihKisayol;  // tells the date from anywhere
  // Plays the clips at the voice's own level (EkAyarlar.SesDuzeyi).
  plat::TVoicePlayer Ses;
  // The settings of the INI file in use (quiet, mute, volume, hotkey), and
  // their reader, which tells each value it cannot read once.
  TEkAyarlar EkAyarlar;
  TEkAyarOkuyucu EkAyarOkuyucu;
  // tmrSaat's re-arming refused: since its last arming, and not yet told.
  bool SaatReddedildi = false;
  std::optional<plat::EOSError> SaatReddi;

  // Creation, splash, menu and exit.
  void FormCreate(plat::TObject* Sender);
  void AcikKalma();
  void tmrTrayTimer(plat::TObject* Sender);
  void Ayarlar1Click(plat::TObject* Sender);
  void k1Click(plat::TObject* Sender);
  void k2Click(plat::TObject* Sender);
  void trayDblClick(plat::TObject* Sender);

  // Clock tick and the tell-the-time request.
  void tmrSaatTimer(plat::TObject* Sender);
  // tmrSaat's event: the tick, then a refusal of its re-arming told.
  void SaatTiki(plat::TObject* Sender);
  // Arms tmrSaat to fire `aralik` ms from now. A refusal leaves the timer
  // running, if one is, at its period: its next tick tries again. The first
  // refusal since tmrSaat was last armed waits to be told when the handler
  // has done its work (SaatReddiniBildir), so a tick is never cut short.
  void SaatiKur(std::uint32_t aralik);
  void SaatReddiniBildir();
  void adas1Click(plat::TObject* Sender);

  // Announcement and the speech sequencer. A scheduled announcement keeps
  // quiet where the quiet rules say so; a request is always answered.
  void SaatiBildir(bool zamanli = false);
  // The balloon with the clock's title and `metin`, on a fresh icon.
  void BalonuGoster(const plat::AnsiString& metin, std::uint32_t bayraklar);
  void SesCal(const TSesNo& ses, std::int32_t sure);
  std::int32_t SesSuresi(std::int32_t sayi, std::int32_t yedek);
  // The time of the last tick as the voice that speaks says it: in the
  // chosen wording when the voice has every clip of it, else formally.
  TKonusmaPlani SaatPlani() const;
  // A run of `plan` from its first step, played now.
  void PlaniBaslat(TKonusmaPlani plan);
  void tmrSaatOkuTimer(plat::TObject* Sender);
  // Ends the run under way, and the minute waiting to follow it.
  void OkumayiDurdur();
  void SaatiSustur1Click(plat::TObject* Sender);

  // "Tarihi Söyle" and its key combination: the date now, answered as a
  // request for the time is, after the run under way if there is one.
  void TarihiSoyle1Click(plat::TObject* Sender);
  bool TarihKisayolAl(const TKisayol& kisayol);

  // The key combination that tells the time from anywhere: taken, or let go
  // of when none; false when another program holds it.
  bool KisayolAl(const TKisayol& kisayol);
  // The saved ones (the time's and the date's), once the tray icon is up; a
  // refusal is told in the balloon, with the voice pack's and the chime's
  // problems found at start.
  void KayitliKisayoluAl();
  void KisayolBasildi(plat::TObject* Sender);

  // Reload of the settings (records 1 to 3) into AyarKaydi and the settings
  // window; false when it ends without a word, the file still shut.
  bool AyarlariYukle();

  // Keeping quiet. What an announcement, scheduled or requested, may do
  // now; an idle clip asks as a scheduled one. `zilli`: a chime or the
  // strikes sound, whatever the voice's setting.
  TBildirimIzni BildirimeIzin(bool zamanli, bool zilli = false);
  // Reads the INI file's settings at start; what cannot be read is kept in
  // EkAyarYakinmasi, told once when the splash ends.
  void EkAyarlariYukle();
  plat::AnsiString EkAyarYakinmasi;
  // "Sessiz Kal": quiet until the chosen end, kept in the INI file so a
  // restart within it stays quiet; "Sesi Aç" ends it.
  void SessizKal(TSusturma secim);
  void SesiAc1Click(plat::TObject* Sender);
  void Sessizlik1Click(plat::TObject* Sender);
  // The "Sessizlik..." window edits EkAyarlar's quiet settings; its save
  // shows in the tray.
  void SessizlikPenceresiniBagla(TfrmSessizlik& pencere);
  // The "Sessizlik..." window, made and wired the first time.
  TfrmSessizlik& SessizlikPenceresi();
  // The tray shows whether the clock keeps quiet and until when (its icon
  // and tooltip); the mute's timer is armed for its end.
  void SusturmayiGoster();
  void tmrSusturmaTimer(plat::TObject* Sender);

  // The voice (Torvi_pack.cpp): the clips of the pack EkAyarlar.SesPaketi
  // names, each that failed standing in for the built-in one. Loaded at start
  // and by SesiUygula whenever the choice changes.
  TSesKaynagi Sesler;
  void SesiUygula();
  // "Dinle": the whole sentence for the time of the last tick in the voice
  // of pack `paket` (empty: the built-in voice) at `duzey` percent, through
  // the sequencer as a run of its own (no balloon); false while the clock
  // speaks (a run under way, or a clip not yet ended), which it never cuts.
  bool CumleyiDinlet(std::string_view paket, int duzey);
  // The voice and level the run under way speaks with.
  const TSesKaynagi& CalanSes() const;
  int CalanDuzey() const;

  // The voice's window and the recorder (Torvi_voice.cpp). The clock speaks
  // while a run is under way or a clip has not had time to end.
  bool Konusuyor() const;
  void Ses1Click(plat::TObject* Sender);
  // The "Ses..." window edits EkAyarlar's volume and hotkey: its "Dinle"
  // speaks through this window's sequencer, its combination is taken here,
  // and it opens the recorder, which keeps the clock quiet while it records.
  void SesPenceresiniBagla(TfrmSes& pencere, TfrmKayit& kayit);
  // The "Ses..." window, made and wired with the recorder the first time.
  TfrmSes& SesPenceresi();

  // The chime that ends on second 00 of an announced minute. tmrZil is aimed
  // at each chime's start as tmrSaat is at each second; the chime is the
  // built-in one's resource or the user's checked file, played at the
  // voice's level.
  plat::TTimer* tmrZil;
  TZilSesi YukluZil;  // the chime chosen; its length 0: none to play
  // Takes the chosen chime and aims its timer, at start and after each save
  // of the "Ses..." window; returns what keeps it from playing, told once
  // with the other start reports (KayitliKisayoluAl).
  plat::AnsiString ZilYukle();
  void ZilIlkKurulus();
  void ZilKur(std::uint32_t aralik);
  void tmrZilTimer(plat::TObject* Sender);
  // Plays a chime at `duzey` percent, as long as it lasts counted as a clip.
  void ZilCal(const TZilSesi& zil, int duzey);
  // "Zili dinle": false while the clock speaks, which it never cuts, or with
  // nothing to play.
  bool ZiliDinlet(const TZilSesi& zil, int duzey);
  // Stops the chime or the idle clip if it is still playing.
  void AraSesiDurdur();

 private:
  void AdimiCal(const TKonusmaAdimi& adim);
  // The run's last step is over: the minute or the date waiting follows.
  void OkumaBitti();
  void TarihiSoyle();

  // The date run under way speaks in the built-in voice: the pack lacks
  // some of its clips.
  bool yerlesikSesle_ = false;
  // Set while "Dinle" speaks: its voice and level, in place of the clock's.
  std::optional<TSesKaynagi> dinlenenSes_;
  int dinlenenDuzey_ = 100;
};

extern TfrmAna* frmAna;

// Sets every unit's state back to what a new process finds, in all the
// layers (tests: each starts the program afresh on a fresh desktop).
void ResetProgramState();

// The program's start: initialises and titles the application, creates the
// main, settings and About windows in that order and runs the message loop
// (on the simulated desktop the loop returns at once and the test drives time).
void TorviSaat(plat::TApplication& application);
