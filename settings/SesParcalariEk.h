// The clips of the everyday wording and of the date, beside the 24 of
// SesParcalari.h: the number a clip is named and played by (its file
// "<Numara>.wav" in a pack), its words, the longest it may be in a pack, how
// long the clock gives it with the built-in voice, and the group the recorder
// lists it under. The numbers are part of the packs' format and stay fixed:
// 1200-1299 the everyday wording, 1300-1399 the date.
#pragma once

#include <cstdint>

#include "settings/SesParcalari.h"

enum class TSesGrubu { GunlukKonusma, Tarih };

// The group's name as the recorder shows it (UTF-8).
constexpr const char* SesGrubuAdi(TSesGrubu grup) {
  return grup == TSesGrubu::Tarih ? "Tarih" : "Günlük konuşma";
}

struct TEkSesParcasi {
  TSesParcasi Parca;
  std::int32_t SureMs;  // the built-in voice's step: the next clip starts this long after
  TSesGrubu Grup;
};

inline constexpr std::int32_t kGunlukSesIlk = 1200, kGunlukSesSon = 1299;
inline constexpr std::int32_t kTarihSesIlk = 1300, kTarihSesSon = 1399;

// What opens an everyday time: "Saat," alone, or with the part of the day
// before it, one clip for the two words as they are said in one breath.
inline constexpr std::int32_t kSaatSesi = 1200;
inline constexpr std::int32_t kGeceSaatSesi = 1201;
inline constexpr std::int32_t kSabahSaatSesi = 1202;
inline constexpr std::int32_t kOglenSaatSesi = 1203;
inline constexpr std::int32_t kOgledenSonraSaatSesi = 1204;
inline constexpr std::int32_t kAksamSaatSesi = 1205;
inline constexpr std::int32_t kGeceYarisiSesi = 1206;  // the whole sentence at midnight

// The hours 1 to 12 of the everyday wording, one clip per hour and form.
constexpr std::int32_t BelirtmeSaatSesi(int saat) { return 1210 + saat; }  // "ikiyi,": past
constexpr std::int32_t YonelmeSaatSesi(int saat) { return 1230 + saat; }   // "üçe,": to
constexpr std::int32_t TamSaatSesi(int saat) { return 1250 + saat; }       // "tam iki."
constexpr std::int32_t BucukSesi(int saat) { return 1270 + saat; }         // "iki buçuk.", 1 to 11

inline constexpr std::int32_t kGeciyorSesi = 1290;
inline constexpr std::int32_t kVarSesi = 1291;
inline constexpr std::int32_t kCeyrekSesi = 1292;
inline constexpr std::int32_t kYarimSesi = 1293;  // "Saat yarım.": 12:30 and 0:30
// 10 and 20 minutes just before "geçiyor"/"var" fall, where the tens clips rise.
inline constexpr std::int32_t kOnDakikaSesi = 1294;
inline constexpr std::int32_t kYirmiDakikaSesi = 1295;

inline constexpr std::int32_t kBugunSesi = 1300;
constexpr std::int32_t AySesi(int ay) { return 1300 + ay; }           // 1 Ocak to 12 Aralık
constexpr std::int32_t HaftaGunuSesi(int gun) { return 1320 + gun; }  // 1 Pazartesi to 7 Pazar
inline constexpr std::int32_t kYuzSesi = 1330;
inline constexpr std::int32_t kBinSesi = 1331;
// The tens 60 to 90 (a year's); 10 to 50 are the clock's own clips.
constexpr std::int32_t BuyukOnlarSesi(int onlar) { return 1300 + onlar; }

// A comma asks for the rising "more to come" tune, a full stop for the fall
// that ends a sentence; a word with neither falls, as before a verb.
inline constexpr TEkSesParcasi kEkSesParcalari[] = {
    {{1200, "Saat,", kKisaSesSiniri}, 490, TSesGrubu::GunlukKonusma},
    {{1201, "Gece saat,", kKisaSesSiniri}, 830, TSesGrubu::GunlukKonusma},
    {{1202, "Sabah saat,", kKisaSesSiniri}, 960, TSesGrubu::GunlukKonusma},
    {{1203, "Öğlen saat,", kKisaSesSiniri}, 920, TSesGrubu::GunlukKonusma},
    {{1204, "Öğleden sonra saat,", kKisaSesSiniri}, 1520, TSesGrubu::GunlukKonusma},
    {{1205, "Akşam saat,", kKisaSesSiniri}, 1030, TSesGrubu::GunlukKonusma},
    {{1206, "Gece yarısı.", kKisaSesSiniri}, 970, TSesGrubu::GunlukKonusma},
    {{1211, "biri,", kKisaSesSiniri}, 460, TSesGrubu::GunlukKonusma},
    {{1212, "ikiyi,", kKisaSesSiniri}, 590, TSesGrubu::GunlukKonusma},
    {{1213, "üçü,", kKisaSesSiniri}, 460, TSesGrubu::GunlukKonusma},
    {{1214, "dördü,", kKisaSesSiniri}, 500, TSesGrubu::GunlukKonusma},
    {{1215, "beşi,", kKisaSesSiniri}, 500, TSesGrubu::GunlukKonusma},
    {{1216, "altıyı,", kKisaSesSiniri}, 640, TSesGrubu::GunlukKonusma},
    {{1217, "yediyi,", kKisaSesSiniri}, 620, TSesGrubu::GunlukKonusma},
    {{1218, "sekizi,", kKisaSesSiniri}, 710, TSesGrubu::GunlukKonusma},
    {{1219, "dokuzu,", kKisaSesSiniri}, 630, TSesGrubu::GunlukKonusma},
    {{1220, "onu,", kKisaSesSiniri}, 440, TSesGrubu::GunlukKonusma},
    {{1221, "on biri,", kKisaSesSiniri}, 740, TSesGrubu::GunlukKonusma},
    {{1222, "on ikiyi,", kKisaSesSiniri}, 750, TSesGrubu::GunlukKonusma},
    {{1231, "bire,", kKisaSesSiniri}, 470, TSesGrubu::GunlukKonusma},
    {{1232, "ikiye,", kKisaSesSiniri}, 630, TSesGrubu::GunlukKonusma},
    {{1233, "üçe,", kKisaSesSiniri}, 450, TSesGrubu::GunlukKonusma},
    {{1234, "dörde,", kKisaSesSiniri}, 530, TSesGrubu::GunlukKonusma},
    {{1235, "beşe,", kKisaSesSiniri}, 520, TSesGrubu::GunlukKonusma},
    {{1236, "altıya,", kKisaSesSiniri}, 640, TSesGrubu::GunlukKonusma},
    {{1237, "yediye,", kKisaSesSiniri}, 660, TSesGrubu::GunlukKonusma},
    {{1238, "sekize,", kKisaSesSiniri}, 720, TSesGrubu::GunlukKonusma},
    {{1239, "dokuza,", kKisaSesSiniri}, 660, TSesGrubu::GunlukKonusma},
    {{1240, "ona,", kKisaSesSiniri}, 460, TSesGrubu::GunlukKonusma},
    {{1241, "on bire,", kKisaSesSiniri}, 750, TSesGrubu::GunlukKonusma},
    {{1242, "on ikiye,", kKisaSesSiniri}, 790, TSesGrubu::GunlukKonusma},
    {{1251, "tam bir.", kKisaSesSiniri}, 670, TSesGrubu::GunlukKonusma},
    {{1252, "tam iki.", kKisaSesSiniri}, 640, TSesGrubu::GunlukKonusma},
    {{1253, "tam üç.", kKisaSesSiniri}, 560, TSesGrubu::GunlukKonusma},
    {{1254, "tam dört.", kKisaSesSiniri}, 740, TSesGrubu::GunlukKonusma},
    {{1255, "tam beş.", kKisaSesSiniri}, 680, TSesGrubu::GunlukKonusma},
    {{1256, "tam altı.", kKisaSesSiniri}, 660, TSesGrubu::GunlukKonusma},
    {{1257, "tam yedi.", kKisaSesSiniri}, 750, TSesGrubu::GunlukKonusma},
    {{1258, "tam sekiz.", kKisaSesSiniri}, 890, TSesGrubu::GunlukKonusma},
    {{1259, "tam dokuz.", kKisaSesSiniri}, 860, TSesGrubu::GunlukKonusma},
    {{1260, "tam on.", kKisaSesSiniri}, 570, TSesGrubu::GunlukKonusma},
    {{1261, "tam on bir.", kKisaSesSiniri}, 850, TSesGrubu::GunlukKonusma},
    {{1262, "tam on iki.", kKisaSesSiniri}, 810, TSesGrubu::GunlukKonusma},
    {{1271, "bir buçuk.", kKisaSesSiniri}, 780, TSesGrubu::GunlukKonusma},
    {{1272, "iki buçuk.", kKisaSesSiniri}, 880, TSesGrubu::GunlukKonusma},
    {{1273, "üç buçuk.", kKisaSesSiniri}, 820, TSesGrubu::GunlukKonusma},
    {{1274, "dört buçuk.", kKisaSesSiniri}, 880, TSesGrubu::GunlukKonusma},
    {{1275, "beş buçuk.", kKisaSesSiniri}, 820, TSesGrubu::GunlukKonusma},
    {{1276, "altı buçuk.", kKisaSesSiniri}, 900, TSesGrubu::GunlukKonusma},
    {{1277, "yedi buçuk.", kKisaSesSiniri}, 920, TSesGrubu::GunlukKonusma},
    {{1278, "sekiz buçuk.", kKisaSesSiniri}, 1050, TSesGrubu::GunlukKonusma},
    {{1279, "dokuz buçuk.", kKisaSesSiniri}, 970, TSesGrubu::GunlukKonusma},
    {{1280, "on buçuk.", kKisaSesSiniri}, 810, TSesGrubu::GunlukKonusma},
    {{1281, "on bir buçuk.", kKisaSesSiniri}, 1050, TSesGrubu::GunlukKonusma},
    {{1290, "geçiyor.", kKisaSesSiniri}, 690, TSesGrubu::GunlukKonusma},
    {{1291, "var.", kKisaSesSiniri}, 440, TSesGrubu::GunlukKonusma},
    {{1292, "çeyrek", kKisaSesSiniri}, 630, TSesGrubu::GunlukKonusma},
    {{1293, "yarım.", kKisaSesSiniri}, 570, TSesGrubu::GunlukKonusma},
    {{1294, "on", kKisaSesSiniri}, 360, TSesGrubu::GunlukKonusma},
    {{1295, "yirmi", kKisaSesSiniri}, 550, TSesGrubu::GunlukKonusma},
    {{1300, "Bugün,", kKisaSesSiniri}, 500, TSesGrubu::Tarih},
    {{1301, "Ocak,", kKisaSesSiniri}, 510, TSesGrubu::Tarih},
    {{1302, "Şubat,", kKisaSesSiniri}, 600, TSesGrubu::Tarih},
    {{1303, "Mart,", kKisaSesSiniri}, 500, TSesGrubu::Tarih},
    {{1304, "Nisan,", kKisaSesSiniri}, 550, TSesGrubu::Tarih},
    {{1305, "Mayıs,", kKisaSesSiniri}, 550, TSesGrubu::Tarih},
    {{1306, "Haziran,", kKisaSesSiniri}, 740, TSesGrubu::Tarih},
    {{1307, "Temmuz,", kKisaSesSiniri}, 600, TSesGrubu::Tarih},
    {{1308, "Ağustos,", kKisaSesSiniri}, 690, TSesGrubu::Tarih},
    {{1309, "Eylül,", kKisaSesSiniri}, 570, TSesGrubu::Tarih},
    {{1310, "Ekim,", kKisaSesSiniri}, 530, TSesGrubu::Tarih},
    {{1311, "Kasım,", kKisaSesSiniri}, 540, TSesGrubu::Tarih},
    {{1312, "Aralık,", kKisaSesSiniri}, 620, TSesGrubu::Tarih},
    {{1321, "Pazartesi.", kKisaSesSiniri}, 870, TSesGrubu::Tarih},
    {{1322, "Salı.", kKisaSesSiniri}, 530, TSesGrubu::Tarih},
    {{1323, "Çarşamba.", kKisaSesSiniri}, 870, TSesGrubu::Tarih},
    {{1324, "Perşembe.", kKisaSesSiniri}, 830, TSesGrubu::Tarih},
    {{1325, "Cuma.", kKisaSesSiniri}, 420, TSesGrubu::Tarih},
    {{1326, "Cumartesi.", kKisaSesSiniri}, 810, TSesGrubu::Tarih},
    {{1327, "Pazar.", kKisaSesSiniri}, 570, TSesGrubu::Tarih},
    {{1330, "yüz,", kKisaSesSiniri}, 440, TSesGrubu::Tarih},
    {{1331, "bin,", kKisaSesSiniri}, 400, TSesGrubu::Tarih},
    {{1360, "altmış,", kKisaSesSiniri}, 620, TSesGrubu::Tarih},
    {{1370, "yetmiş,", kKisaSesSiniri}, 640, TSesGrubu::Tarih},
    {{1380, "seksen,", kKisaSesSiniri}, 650, TSesGrubu::Tarih},
    {{1390, "doksan,", kKisaSesSiniri}, 590, TSesGrubu::Tarih},
};

// The clip of that number; null for a number that names none of these.
constexpr const TEkSesParcasi* EkSesParcasi(std::int32_t numara) {
  for (const auto& p : kEkSesParcalari)
    if (p.Parca.Numara == numara) return &p;
  return nullptr;
}
