// The voice's level and the key combination in the INI file: their texts,
// their checks and their defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/hotkey.h"
#include "platform/profile.h"
#include "program_fixture.h"
#include "settings/Ayarlar_ini.h"
#include "settings/Kisayol.h"

namespace {

using namespace plat;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct TextCase {
  TKisayol Kisayol;
  const char* Metin;
};

class HotKeyText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HotKeyText, IsWrittenAndReadBack) {
  EXPECT_EQ(KisayolMetni(GetParam().Kisayol), GetParam().Metin);
  EXPECT_EQ(KisayolCoz(GetParam().Metin), GetParam().Kisayol);
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, HotKeyText,
    ::testing::Values(TextCase{{}, ""}, TextCase{kOnerilenKisayol, "Ctrl+Shift+Alt+S"},
                      TextCase{{MOD_ALT_, '7'}, "Alt+7"},
                      TextCase{{MOD_WIN_ | MOD_SHIFT_, 0x70 + 11}, "Shift+Win+F12"},
                      TextCase{{MOD_CONTROL_, 0x6B}, "Ctrl+NumPlus"},
                      TextCase{{MOD_CONTROL_ | MOD_ALT_, 0x63}, "Ctrl+Alt+Num3"},
                      TextCase{{MOD_CONTROL_, 0x20}, "Ctrl+Space"},
                      TextCase{{MOD_CONTROL_, 0xBA}, "Ctrl+#186"}));

TEST(HotKeyText, OnlyTheWrittenFormOfACombinationThatLeavesTypingAloneIsRead) {
  for (const char* metin : {"S", "Shift+S", "Alt+Ctrl+S", "Ctrl+Ctrl+S", "Ctrl+", "+S", "Ctrl+s",
                            "Ctrl+#65", "Ctrl+#0", "Ctrl+Hyper", "Ctrl+Shift", "ctrl+S"})
    EXPECT_FALSE(KisayolCoz(metin)) << metin;
}

class VoiceKeys : public IniSettingsTest {
 protected:
  void Hand(std::string_view lines) const { WriteFile(dir() / EkAyarDosyaAdi, lines); }
};

TEST_F(VoiceKeys, AreReadCheckedAndWithoutAFileAtTheirDefaults) {
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  EXPECT_EQ(EkAyarlar.SesDuzeyi, 100);
  EXPECT_TRUE(EkAyarlar.Kisayol.Bos());
  struct Case {
    const char* Lines;
    bool Readable;
    int Duzey;
    TKisayol Kisayol;
  } cases[] = {
      {"[Ses]\r\nDuzey=35\r\n", true, 35, {}},
      {"[Ses]\r\nDuzey=0\r\n", true, 0, {}},
      {"[Ses]\r\nDuzey=101\r\n", false, 100, {}},
      {"[Ses]\r\nDuzey=-5\r\n", false, 100, {}},
      {"[Ses]\r\nDuzey=yarim\r\n", false, 100, {}},
      {"[Kisayol]\r\nSaatiSoyle=Ctrl+Shift+Alt+S\r\n", true, 100, kOnerilenKisayol},
      {"[Kisayol]\r\nSaatiSoyle=\r\n", true, 100, {}},
      {"[Kisayol]\r\nSaatiSoyle=S\r\n", false, 100, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines);
    FreshReader();
    Hand(c.Lines);
    EXPECT_THAT(EkAyarlariOku(), SizeIs(c.Readable ? 0 : 1));
    EXPECT_EQ(EkAyarlar.SesDuzeyi, c.Duzey);
    EXPECT_EQ(EkAyarlar.Kisayol, c.Kisayol);
  }
}

TEST_F(VoiceKeys, AreWrittenWithTheRestAndReadBack) {
  TEkAyarlar a;
  a.SesDuzeyi = 42;
  a.Kisayol = {MOD_CONTROL_ | MOD_ALT_, 'T'};
  a.SesPaketi = "Ses Paketi İki";
  EkAyarlariYaz(a);
  EXPECT_EQ(ReadProfileString(EkAyarDosyasi(), "Ses", "Duzey"), "42");
  EXPECT_EQ(ReadProfileString(EkAyarDosyasi(), "Ses", "Paket"), "Ses Paketi İki");
  EXPECT_EQ(ReadProfileString(EkAyarDosyasi(), "Kisayol", "SaatiSoyle"), "Ctrl+Alt+T");
  EXPECT_THAT(EkAyarlariOku(), IsEmpty());
  EXPECT_EQ(EkAyarlar.SesDuzeyi, 42);
  EXPECT_EQ(EkAyarlar.Kisayol, a.Kisayol);
  EXPECT_EQ(EkAyarlar.SesPaketi, a.SesPaketi);
}

}  // namespace
