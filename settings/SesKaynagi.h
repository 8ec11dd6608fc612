// Where each voice clip comes from: the chosen voice pack, clip by clip,
// else the built-in voice. The main window owns one, loaded at start and
// whenever the choice changes; the sequencer asks it what to play and how
// long each step lasts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "platform/voice_player.h"
#include "settings/SesPaketi.h"

// After a pack's clip, the next step waits this long more: its own length
// is all a recording is sure to hold, with nothing of the built-in voice's
// trailing pause.
inline constexpr std::int32_t kPaketSesAraligiMs = 60;

class TSesKaynagi {
 public:
  // Loads the pack of that folder name from the two places packs are found
  // in (the user's winning); empty is the built-in voice. A name that is
  // refused or found nowhere leaves the built-in voice, with its report.
  void Yukle(std::string_view paketAdi);

  // The pack in use (its folder name empty for the built-in voice).
  const TSesPaketi& Paket() const { return paket_; }
  // The files of the chosen pack that failed, and why (for the "Ses..." window).
  const std::vector<TSesSorunu>& Sorunlar() const { return paket_.Sorunlar; }
  // The one line telling the last load's problems (a missing pack, or its
  // failed files); empty without any.
  const plat::AnsiString& Rapor() const { return rapor_; }

  // How long a step with clip `numara` lasts: the pack's clip's length plus
  // the gap, else `yerlesik`, the built-in voice's fixed duration.
  std::int32_t AdimSuresi(std::int32_t numara, std::int32_t yerlesik) const;
  // How long the clip itself plays: the pack's clip's length, else `yerlesik`.
  std::int32_t SesUzunlugu(std::int32_t numara, std::int32_t yerlesik) const;

  // Whether a sentence of these clips is said in one voice: the pack has
  // every one of them, or none of the voice's clips comes from a pack.
  bool TekSesten(std::span<const std::int32_t> numaralar) const;

  // Plays clip `numara` at `duzey` percent: the pack's checked bytes from
  // memory, else the built-in resource "#numara".
  bool Cal(plat::TVoicePlayer& oynatici, std::int32_t numara, int duzey) const;

 private:
  TSesPaketi paket_;
  plat::AnsiString rapor_;
};
