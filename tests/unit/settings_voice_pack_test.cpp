// Voice packs: the folder name a user's INI file may choose, where packs are
// found, and a pack's clips checked one by one, each that fails standing in
// for the built-in one, with one report of what failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/profile.h"
#include "platform/text.h"
#include "settings/SesPaketi.h"
#include "settings/SesParcalari.h"
#include "settings/SesParcalariEk.h"
#include "sim_fixture.h"
#include "wave_images.h"

namespace {

using namespace wave;
namespace fs = std::filesystem;

TEST(SesParcalari, AreTheClipsWithTheWordsOfTheBuiltInVoice) {
  // The texts that tools/make_voice.sh speaks, one "clip|layout|ms|text" a line.
  std::ifstream in(fs::path(__FILE__).parent_path() / "../../tools/make_voice.sh");
  ASSERT_TRUE(in);
  const std::string script{std::istreambuf_iterator<char>(in), {}};
  const std::regex line("\"([0-9]+)\\|(mono|stereo)\\|([0-9]+)\\|([^\"]*)\"");
  // The words that the script spells in phonemes.
  const std::map<std::string, std::string> spelt = {
      {"[['ytS]]", "üç"},
      {"[[ytS'y]],", "üçü,"},
      {"[[dWRd'y]],", "dördü,"},
      {"tam [['ytS]].", "tam üç."},
      {"[['ytS]] buçuk.", "üç buçuk."},
      {"[[b'ugyn]],", "Bugün,"},
      {"[[Ejl'yl]],", "Eylül,"},
      {"[[j'yz]],", "yüz,"},
  };
  std::set<int> numbers, later;
  for (std::sregex_iterator it(script.begin(), script.end(), line), end; it != end; ++it) {
    const int number = std::stoi((*it)[1]);
    std::string text = (*it)[4];
    if (text.find("[[") != std::string::npos) {
      ASSERT_TRUE(spelt.count(text)) << number << ": " << text;
      text = spelt.at(text);
    }
    // The clips of the everyday wording and the date, with the step the clock gives them.
    if (number >= kGunlukSesIlk) {
      const TEkSesParcasi* ek = EkSesParcasi(number);
      ASSERT_NE(ek, nullptr) << number;
      EXPECT_EQ(ek->Parca.Metin, text) << number;
      EXPECT_EQ(ek->SureMs, std::stoi((*it)[3])) << number;
      later.insert(number);
      continue;
    }
    const TSesParcasi* parca = SesParcasi(number);
    ASSERT_NE(parca, nullptr) << number;
    EXPECT_EQ(parca->Metin, text) << number;
    numbers.insert(number);
  }
  EXPECT_EQ(numbers.size(), std::size(kSesParcalari));
  EXPECT_EQ(numbers.size(), 24u);
  EXPECT_EQ(later.size(), std::size(kEkSesParcalari));

  for (const auto& p : kSesParcalari) {
    const int n = p.Numara;
    const std::int32_t limit = n <= 100 || n == 1000  ? 2000
                               : n == 501             ? 6000
                               : n == 505             ? 8000
                               : n == 506 || n == 507 ? 4000
                                                      : 15000;
    EXPECT_EQ(p.SinirMs, limit) << n;
  }
  EXPECT_EQ(SesParcasi(11), nullptr);
}

struct NameCase {
  const char* name;
  bool valid;
};
const NameCase kNames[] = {
    {"Annem", true},
    {"Ses Paketi İki", true},
    {"a.b", true},
    {"COM10", true},
    {"CONSOL", true},
    {".gizli", true},
    {"", false},
    {".", false},
    {"..", false},
    {"a..b", false},
    {"..\\Windows", false},
    {"a/b", false},
    {"a\\b", false},
    {"C:", false},
    {"dosya:akis", false},
    {"a*", false},
    {"a?", false},
    {"a|b", false},
    {"a\"b", false},
    {"<a>", false},
    {"a\tb", false},
    {"sonda nokta.", false},
    {"sonda bosluk ", false},
    {"CON", false},
    {"con", false},
    {"Nul.wav", false},
    {"aux.tar.gz", false},
    {"PRN ", false},
    {"com1", false},
    {"LPT9.txt", false},
    {"COM1 .x", false},
    {"CONIN$", false},
    {"0123456789012345678901234567890123456789012345678901234567890123", true},
    {"01234567890123456789012345678901234567890123456789012345678901234", false},
    // 64 letters of two bytes each are 64 characters.
    {"çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç", true},
};

class PaketAdi : public ::testing::TestWithParam<NameCase> {};

TEST_P(PaketAdi, IsAPlainFolderName) {
  EXPECT_EQ(PaketAdiGecerli(GetParam().name), GetParam().valid) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, PaketAdi, ::testing::ValuesIn(kNames));

// The clip of that number in a pack: 300 ms at 22050 Hz whose samples are
// all the number's low byte, so that a test tells whose bytes it has.
Bytes Clip(int number, std::uint32_t ms = 300) {
  const Format f = Pcm(1, 22050, 16);
  return Riff({Chunk("fmt ", FormatBody(f)),
               Chunk("data", Bytes(f.Rate * ms / 1000 * 2, static_cast<std::uint8_t>(number)))});
}

class SesPaketleri : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim::SetAppDataDir((dir() / "AppData").string());
  }
  fs::path ProgramRoot() const { return dir() / "Sesler"; }
  fs::path UserRoot() const { return dir() / "AppData" / "BeLMoRa RazI" / "Sesler"; }

  static void Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // A pack of every clip, each good.
  static void Pack(const fs::path& folder) {
    for (const auto& p : kSesParcalari)
      Write(folder / (std::to_string(p.Numara) + ".wav"), Clip(p.Numara));
  }
  TSesPaketi Load(const char* name) const {
    const auto found = PaketiSec(name, PaketleriBul(ProgramSesKlasoru(), KullaniciSesKlasoru()));
    EXPECT_TRUE(found) << name;
    return found ? SesPaketiniYukle(*found) : TSesPaketi{};
  }
};

TEST_F(SesPaketleri, AreFoundInBothPlacesTheUsersWinningOnTheSameName) {
  EXPECT_EQ(ProgramSesKlasoru(), dir().string() + "\\Sesler");
  EXPECT_EQ(KullaniciSesKlasoru(), (dir() / "AppData").string() + "\\BeLMoRa RazI\\Sesler");
  fs::create_directories(ProgramRoot() / "annem");
  fs::create_directories(ProgramRoot() / "Dedem");
  fs::create_directories(ProgramRoot() / "CON");  // only a file system that is not Windows has it
  fs::create_directories(UserRoot() / "Annem");
  fs::create_directories(UserRoot() / "babam");
  Write(UserRoot() / "Ses.ini", {});  // a file is no pack

  const auto packs = PaketleriBul(ProgramSesKlasoru(), KullaniciSesKlasoru());
  ASSERT_EQ(packs.size(), 3u);
  EXPECT_EQ(packs[0].KlasorAdi, "Annem");
  EXPECT_TRUE(packs[0].Kullanicinin);
  EXPECT_EQ(packs[0].Klasor, KullaniciSesKlasoru() + "\\Annem");
  EXPECT_EQ(packs[1].KlasorAdi, "babam");
  EXPECT_EQ(packs[2].KlasorAdi, "Dedem");
  EXPECT_FALSE(packs[2].Kullanicinin);
  EXPECT_EQ(packs[2].Klasor, ProgramSesKlasoru() + "\\Dedem");

  EXPECT_EQ(PaketiSec("ANNEM", packs)->Klasor, packs[0].Klasor);
  for (const char* refused : {"CON", "Yok", "..\\Sesler\\Dedem", "Dedem.", ""})
    EXPECT_FALSE(PaketiSec(refused, packs)) << refused;

  sim::SetAppDataDir("");
  EXPECT_EQ(KullaniciSesKlasoru(), "");
  EXPECT_EQ(PaketleriBul(ProgramSesKlasoru(), KullaniciSesKlasoru()).size(), 2u);
}

TEST_F(SesPaketleri, AWholePackPlaysItsOwnBytesAtTheirRealLength) {
  Pack(UserRoot() / "Annem");
  Write(UserRoot() / "Annem" / "505.wav", Clip(505, 7500));
  // A tag after the RIFF chunk is no part of the clip.
  Bytes tagged = Clip(2);
  tagged.insert(tagged.end(), {'T', 'A', 'G', 0});
  Write(UserRoot() / "Annem" / "2.wav", tagged);
  const TSesPaketi pack = Load("Annem");
  EXPECT_TRUE(pack.Sorunlar.empty());
  EXPECT_EQ(PaketRaporu(pack), "");
  EXPECT_EQ(pack.GorunenAd(), "Annem");
  ASSERT_EQ(pack.Sesler.size(), 24u);
  EXPECT_EQ(*pack.Ses(3)->Goruntu, Clip(3));
  EXPECT_EQ(pack.Ses(3)->SureMs, 300);
  EXPECT_EQ(*pack.Ses(2)->Goruntu, Clip(2));
  EXPECT_EQ(pack.Ses(505)->SureMs, 7500);

  // What plays is what was checked, held in memory: the file changed since counts for nothing.
  Write(UserRoot() / "Annem" / "3.wav", {'x'});
  EXPECT_EQ(*pack.Ses(3)->Goruntu, Clip(3));
}

TEST_F(SesPaketleri, EachFileThatFailsFallsBackAloneAndIsReportedOnce) {
  const fs::path folder = ProgramRoot() / "Annem";
  Pack(folder);
  fs::remove(folder / "7.wav");
  Bytes cut = Clip(100);
  cut.resize(cut.size() / 2);
  Write(folder / "100.wav", cut);
  Write(folder / "1000.wav", Clip(1000, 2100));
  Write(folder / "506.wav",
        Riff({Chunk("fmt ", FormatBody(Pcm(1, 44100, 24))), Chunk("data", Bytes(30))}));
  Write(folder / "20.wav", Riff({Chunk("fmt ", FormatBody(Pcm(1, 44100, 16))), Chunk("data", {})}));
  Write(folder / "50.wav", Bytes(5 * 1024 * 1024, 0));
  fs::remove(folder / "4.wav");
  fs::create_directory(folder / "4.wav");
  sim::FileSystem().HeldShut.insert((folder / "9.wav").string());

  const TSesPaketi pack = Load("Annem");
  struct Problem {
    int number;
    const char* file;
    const char* reason;
  };
  const Problem expected[] = {
      {100, "100.wav", "bozuk"},   {1000, "1000.wav", "çok uzun"},
      {4, "4.wav", "okunamadı"},   {7, "7.wav", "eksik"},
      {9, "9.wav", "okunamadı"},   {20, "20.wav", "boş"},
      {50, "50.wav", "çok büyük"}, {506, "506.wav", "biçimi desteklenmiyor"},
  };
  ASSERT_EQ(pack.Sorunlar.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(pack.Sorunlar[i].Numara, expected[i].number) << i;
    EXPECT_EQ(pack.Sorunlar[i].Dosya, expected[i].file) << i;
    EXPECT_EQ(plat::Utf8(pack.Sorunlar[i].Neden), expected[i].reason) << i;
    EXPECT_EQ(pack.Ses(expected[i].number), nullptr) << i;
  }
  EXPECT_EQ(pack.Sesler.size(), 24u - std::size(expected));
  EXPECT_EQ(*pack.Ses(8)->Goruntu, Clip(8));
  EXPECT_EQ(plat::Utf8(PaketRaporu(pack)),
            "Ses paketi \"Annem\": 8 parça okunamadı, yerleşik ses kullanılıyor.");
}

// A pack made before the everyday wording and the date has none of their
// clips: each group is one line of the problem list and no part of the
// balloon's report, while a clip of theirs that fails its check is told as
// any other. A group is the pack's only when every clip of it passed.
TEST_F(SesPaketleri, TheGroupsMissingClipsAreOneLineEachAndTheirBrokenClipsAreToldAlone) {
  const fs::path folder = UserRoot() / "Annem";
  Pack(folder);
  auto write = [&](int number) { Write(folder / (std::to_string(number) + ".wav"), Clip(number)); };
  auto remove = [&](int number) { fs::remove(folder / (std::to_string(number) + ".wav")); };
  const struct {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> files, groups;
    bool gunluk, tarih;
    const char* report;
  } cases[] = {
      {"an old pack",
       [] {},
       {},
       {"Günlük konuşma için 60 parça eksik", "Tarih için 26 parça eksik"},
       false,
       false,
       ""},
      {"every clip",
       [&] {
         for (const auto& ek : kEkSesParcalari) write(ek.Parca.Numara);
       },
       {},
       {},
       true,
       true,
       ""},
      {"a few missing",
       [&] {
         for (int n : {1212, 1300, 1331}) remove(n);
       },
       {},
       {"Günlük konuşma için 1 parça eksik", "Tarih için 2 parça eksik"},
       false,
       false,
       ""},
      {"one broken",
       [&] {
         Bytes cut = Clip(1252);
         cut.resize(cut.size() / 2);
         Write(folder / "1252.wav", cut);
       },
       {"1252.wav: bozuk"},
       {"Günlük konuşma için 1 parça eksik", "Tarih için 2 parça eksik"},
       false,
       false,
       "Ses paketi \"Annem\": 1 parça okunamadı, yerleşik ses kullanılıyor."},
      {"the missing back",
       [&] {
         for (int n : {1212, 1300, 1331}) write(n);
       },
       {"1252.wav: bozuk"},
       {},
       false,
       true,
       "Ses paketi \"Annem\": 1 parça okunamadı, yerleşik ses kullanılıyor."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    const TSesPaketi pack = Load("Annem");
    std::vector<std::string> files, groups;
    for (const auto& sorun : pack.Sorunlar)
      files.push_back(sorun.Dosya + ": " + plat::Utf8(sorun.Neden));
    for (const auto& eksik : pack.EksikGruplar) groups.push_back(plat::Utf8(EksikGrupMetni(eksik)));
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(groups, c.groups);
    EXPECT_EQ(pack.GrupTam(TSesGrubu::GunlukKonusma), c.gunluk);
    EXPECT_EQ(pack.GrupTam(TSesGrubu::Tarih), c.tarih);
    EXPECT_EQ(plat::Utf8(PaketRaporu(pack)), c.report);
  }
}

TEST_F(SesPaketleri, ShowTheNameTheirIniGives) {
  const fs::path folder = UserRoot() / "annem-2024";
  Write(folder / "1.wav", Clip(1));
  // As the program writes its own INI files: UTF-16, which the profile API reads whatever
  // the ANSI code page.
  ASSERT_EQ(plat::WriteProfileFile(folder.string() + "\\Ses.ini", {{"Ses", "Ad", "Annemin sesi"},
                                                                   {"Ses", "Yapan", "Ayşe"},
                                                                   {"Ses", "Lisans", "CC0"}}),
            0);
  const TSesPaketi pack = Load("annem-2024");
  EXPECT_EQ(pack.Bilgi.Ad, "Annemin sesi");
  EXPECT_EQ(pack.Bilgi.Yapan, "Ayşe");
  EXPECT_EQ(pack.Bilgi.Lisans, "CC0");
  EXPECT_EQ(pack.GorunenAd(), "Annemin sesi");
  EXPECT_EQ(pack.Sesler.size(), 1u);
  EXPECT_EQ(plat::Utf8(PaketRaporu(pack)),
            "Ses paketi \"Annemin sesi\": 23 parça okunamadı, yerleşik ses kullanılıyor.");
  EXPECT_EQ(plat::Utf8(PaketYokRaporu("Babam")),
            "Ses paketi \"Babam\" bulunamadı, yerleşik ses kullanılıyor.");
}

// Ses.ini as editors save it. The profile API reads a file without a byte-order mark in the
// ANSI code page, which Notepad's UTF-8 without one is not.
struct IniCase {
  const char* name;
  std::string bytes;
  const char *ad, *yapan, *lisans;
};

std::string Utf16Bytes(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (const char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// The text, then a comment of blanks up to `size` bytes.
std::string Padded(std::string text, std::size_t size) {
  text += ";";
  text.resize(size, ' ');
  return text;
}

TEST_F(SesPaketleri, ReadTheirIniInTheEncodingItWasSavedIn) {
  const std::string utf8 =
      "; Gülşen'in sesi\r\n[Genel]\r\nAd=Başka\r\n[ ses ]\r\n;Ad=Yorum\r\n  AD = Gülşen Öztürk "
      "\r\nyapan=\"İsmail Çağrı\"\r\nYapan=İkinci\r\nLisans =CC BY 4.0\r\n[Son]\r\nLisans=Yok\r\n";
  const IniCase cases[] = {
      {"UTF-8 without a byte-order mark", utf8, "Gülşen Öztürk", "İsmail Çağrı", "CC BY 4.0"},
      {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + utf8, "Gülşen Öztürk", "İsmail Çağrı",
       "CC BY 4.0"},
      {"UTF-8 with LF only", "[Ses]\nAd=Şule\nYapan=Ümit", "Şule", "Ümit", ""},
      {"UTF-16", Utf16Bytes(u"[Ses]\r\nAd=Gülşen\r\nYapan=Ayşe\r\n"), "Gülşen", "Ayşe", ""},
      {"Windows-1254", plat::Ansi("[Ses]\r\nAd=Gülşen Öztürk\r\nLisans=Açık\r\n"), "Gülşen Öztürk",
       "", "Açık"},
      // Bytes that are no UTF-8 (0xFE, a lone 0xC4) stay with the ANSI code page.
      {"Windows-1254 that looks half UTF-8", "[Ses]\r\nAd=\xC4\xB0\xFE\xC4\r\n", "Ä°şÄ", "", ""},
      {"plain ASCII", "[Ses]\r\nAd = Annem \r\nLisans=CC0\r\n", "Annem", "", "CC0"},
      // Capped as every file the program reads whole: past it, nothing of it is read.
      {"64 KiB", Padded("[Ses]\r\nAd=Annem\r\n", 64 * 1024), "Annem", "", ""},
      {"a byte over 64 KiB", Padded("[Ses]\r\nAd=Annem\r\n", 64 * 1024 + 1), "", "", ""},
  };
  const fs::path folder = UserRoot() / "annem";
  for (const auto& c : cases) {
    Write(folder / "Ses.ini", Bytes(c.bytes.begin(), c.bytes.end()));
    const TPaketBilgisi bilgi = PaketBilgisiniOku(folder.string());
    EXPECT_EQ(bilgi.Ad, c.ad) << c.name;
    EXPECT_EQ(bilgi.Yapan, c.yapan) << c.name;
    EXPECT_EQ(bilgi.Lisans, c.lisans) << c.name;
  }
}

}  // namespace
