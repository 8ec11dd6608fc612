// What the recorder does with a take, apart from the device: trims the
// silence at its two ends (never inside: the stop in "kırk" stays), levels it
// as the built-in clips are levelled, says what state it is in, and makes
// the WAVE image that goes into the user's pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

inline constexpr std::uint32_t kKayitHizi = 44100;  // Hz, 16-bit mono

// A 10 ms block is sound when its RMS reaches kSesEsigiDb; a take starts
// and ends where kSesTutmaBlok blocks of sound in a row begin and end, and
// keeps one block more at each end for the softest edges of the speech.
inline constexpr double kSesEsigiDb = -50;
inline constexpr std::size_t kSesTutmaBlok = 2;
// The level the built-in clips have: speech RMS at kHedefRmsDb, unless a
// peak would rise above kTepeSiniriDb.
inline constexpr double kHedefRmsDb = -20;
inline constexpr double kTepeSiniriDb = -3;
// Below this RMS the take needs more gain than the room's noise bears.
inline constexpr double kCokSessizDb = -40;

enum class TKayitDurumu {
  Yok,        // not recorded
  Hazir,      // recorded, of SureMs
  CokSessiz,  // nothing, or too little, above the room's noise
  Kirpik,     // the input clipped: too loud
};

struct TKayit {
  TKayitDurumu Durum = TKayitDurumu::Yok;
  std::vector<std::int16_t> Ornekler;  // trimmed, cut at the limit and levelled
  std::int32_t SureMs = 0;
};

// The start and end (one past) of a take without the silence at its ends;
// an empty range for silence only.
struct TAralik {
  std::size_t Bas = 0, Son = 0;
};
TAralik SessizUclar(std::span<const std::int16_t> ornekler);

// The gain that levels the samples: the lesser of the one that brings their
// RMS to kHedefRmsDb and the one that brings their peak to kTepeSiniriDb.
double DuzeyKazanci(std::span<const std::int16_t> ornekler);

// A take from the input, as kKayitHizi samples, for a clip of `sinirMs`.
TKayit KaydiIsle(std::span<const std::int16_t> ham, std::int32_t sinirMs);

// The level meter's reading of a block of input, 0 to 100: its peak on a
// scale of decibels from kOlcerTabaniDb (0) to full scale (100), as the
// meters of recorders show it.
inline constexpr double kOlcerTabaniDb = -60;
int DuzeyOlcusu(std::span<const std::int16_t> ornekler);

// The state as the recorder window shows it ("Kaydedilmedi", "1,25 sn", ...).
plat::AnsiString KayitDurumuMetni(const TKayit& kayit);
