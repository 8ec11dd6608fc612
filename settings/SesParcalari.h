// The 24 voice clips as a person says them: the number a clip is named and
// played by, the words it speaks, and the longest it may be in a voice pack
// (so that a whole spoken time stays well under a minute and one queued
// request is all it can meet). The pack check, the recorder and its window
// share this one table.
#pragma once

#include <cstdint>

struct TSesParcasi {
  std::int32_t Numara;  // the clip's number, its file "<Numara>.wav"
  const char* Metin;    // UTF-8; a comma asks for the rising "more to come" tune
  std::int32_t SinirMs;
};

inline constexpr std::int32_t kKisaSesSiniri = 2000;     // the introduction, digits, tens, zero
inline constexpr std::int32_t kKapanisSesSiniri = 6000;  // 501
inline constexpr std::int32_t kTekrarSesSiniri = 8000;   // 505, a refused request
inline constexpr std::int32_t kBeklemeSesSiniri = 4000;  // 506 and 507, the idle clips
inline constexpr std::int32_t kSelamSesSiniri = 15000;   // 500, 502 to 504, the boot greetings

// In the order a spoken time uses them, then the sentences.
inline constexpr TSesParcasi kSesParcalari[] = {
    {100, "Saat,", kKisaSesSiniri},
    {1000, "sıfır,", kKisaSesSiniri},
    {1, "bir", kKisaSesSiniri},
    {2, "iki", kKisaSesSiniri},
    {3, "üç", kKisaSesSiniri},
    {4, "dört", kKisaSesSiniri},
    {5, "beş", kKisaSesSiniri},
    {6, "altı", kKisaSesSiniri},
    {7, "yedi", kKisaSesSiniri},
    {8, "sekiz", kKisaSesSiniri},
    {9, "dokuz", kKisaSesSiniri},
    {10, "on,", kKisaSesSiniri},
    {20, "yirmi,", kKisaSesSiniri},
    {30, "otuz,", kKisaSesSiniri},
    {40, "kırk,", kKisaSesSiniri},
    {50, "elli,", kKisaSesSiniri},
    {501, "Bilginize sunarım, iyi çalışmalar.", kKapanisSesSiniri},
    {500, "Günaydın! Bilgisayarınız açıldı. Size verimli ve güzel bir gün dilerim.",
     kSelamSesSiniri},
    {502, "İyi günler! Bilgisayarınız açıldı. Öğle arasında biraz dinlenmeyi unutmayın.",
     kSelamSesSiniri},
    {503, "İyi akşamlar! Bilgisayarınız açıldı. Size huzurlu ve keyifli bir akşam dilerim.",
     kSelamSesSiniri},
    {504,
     "İyi geceler! Bilgisayarınız açıldı. Saat epey geç oldu; gözlerinizi fazla yormayın. Size "
     "sakin ve huzurlu bir gece dilerim.",
     kSelamSesSiniri},
    {505, "Saati az önce söyledim. Lütfen bir dakika sonra yeniden sorun.", kTekrarSesSiniri},
    {506, "Ben hâlâ buradayım.", kBeklemeSesSiniri},
    {507, "Zaman akıp gidiyor.", kBeklemeSesSiniri},
};

// The clip of that number; null for a number that names none.
constexpr const TSesParcasi* SesParcasi(std::int32_t numara) {
  for (const auto& p : kSesParcalari)
    if (p.Numara == numara) return &p;
  return nullptr;
}
