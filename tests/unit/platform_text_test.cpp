// Texts in the code page, date and time formatting under the Turkish
// locale, integer conversion and short strings.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/short_string.h"
#include "platform/text.h"
#include "sim_fixture.h"

namespace {

class PlatformText : public SimTest {};

TEST_F(PlatformText, TurkishLettersSurviveEveryConversion) {
  const std::string utf8 = "ÇçĞğİıÖöŞşÜü";
  const std::string ansi = plat::Ansi(utf8);
  // Each of the twelve letters takes two bytes in UTF-8 and one in the code page, so a conversion
  // that was skipped would show in the length alone.
  EXPECT_EQ(ansi, "\xC7\xE7\xD0\xF0\xDD\xFD\xD6\xF6\xDE\xFE\xDC\xFC");
  EXPECT_EQ(plat::Utf8(ansi), utf8);
  EXPECT_EQ(plat::Wide(ansi), u"ÇçĞğİıÖöŞşÜü");
  EXPECT_EQ(plat::Ansi("€ ✓"), "\x80 ?");  // a letter the code page lacks becomes '?'
}

TEST_F(PlatformText, FormatDateTimeUsesTheLocaleNames) {
  // A value counts days, so 0.6 / 86400000.0 adds 0.6 ms. The last case is then 14:19:59.9996,
  // which rounds to 14:20:00.000, while cutting it off would show second 59.
  struct Case {
    const char* format;
    plat::TDateTime value;
    const char* text;  // UTF-8
  } cases[] = {
      {"<<dd mmmm yyyy dddd>> <<hh:mm:ss>>", plat::EncodeDateTime(2004, 3, 5, 14, 20, 0),
       "<<05 Mart 2004 Cuma>> <<14:20:00>>"},
      {"hh:mm:ss", plat::EncodeDateTime(2004, 3, 5, 14, 20, 0), "14:20:00"},
      {"dd mmmm yyyy dddd", plat::EncodeDateTime(2004, 2, 1, 0, 0, 0), "01 Şubat 2004 Pazar"},
      {"dd mmmm dddd", plat::EncodeDateTime(2003, 8, 27, 9, 5, 7), "27 Ağustos Çarşamba"},
      {"mmmm dddd", plat::EncodeDateTime(2004, 12, 30, 0, 0, 0), "Aralık Perşembe"},
      {"dd/mm hh:mm", plat::EncodeDateTime(2004, 6, 7, 23, 59, 0), "07/06 23:59"},
      // Rounded to the millisecond before the fields are taken.
      {"hh:mm:ss", plat::EncodeDateTime(2004, 3, 5, 14, 19, 59, 999) + 0.6 / 86400000.0,
       "14:20:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // The result is in the code page, so the UTF-8 literal is converted before comparing.
    EXPECT_EQ(plat::FormatDateTime(c.format, c.value), plat::Ansi(c.text));
  }
}

TEST_F(PlatformText, TheClocksStartAtTheirFixedValuesAndMoveWithVirtualTime) {
  EXPECT_EQ(plat::FormatDateTime("dd.mm.yyyy hh:mm:ss", plat::Now()), "05.03.2004 14:19:55");
  EXPECT_EQ(plat::TickCount64(), 600000u);
  sim::Advance(5000);
  EXPECT_EQ(plat::FormatDateTime("hh:mm:ss", plat::Time()), "14:20:00");
  EXPECT_EQ(plat::TickCount64(), 605000u);
  // The shift is in days: 1.0 moves the date to the 6th and keeps the time.
  sim::ShiftWallClock(1.0);
  EXPECT_EQ(plat::FormatDateTime("dd hh:mm:ss", plat::Now()), "06 14:20:00");
  sim::SetWallClock(plat::EncodeDateTime(2004, 3, 5, 23, 59, 59));
  sim::SetTickCount(10);
  // One second carries the wall clock over midnight into the 6th, and the tick count from 10 to
  // 1010.
  sim::Advance(1000);
  EXPECT_EQ(plat::FormatDateTime("dd hh:mm:ss", plat::Now()), "06 00:00:00");
  EXPECT_EQ(plat::TickCount64(), 1010u);
}

TEST_F(PlatformText, StrToInt) {
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
  // the minus is applied. A leading $ marks hexadecimal: $1F is 16 + 15.
  struct Good {
    const char* text;
    int value;
  } good[] = {{"0", 0},
              {"42", 42},
              {"-7", -7},
              {"+5", 5},
              {"2147483647", 2147483647},
              {"-2147483648", -2147483647 - 1},
              {"$1F", 31}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(plat::StrToInt(c.text), c.value);
  }
  // Surrounding blanks are not trimmed, a lone sign is no number, and one above the largest int is
  // refused instead of wrapping round.
  for (const char* bad : {"", "abc", "1x", " ", "-", "2147483648", "1 "}) {
    SCOPED_TRACE(bad);
    try {
      plat::StrToInt(bad);
      ADD_FAILURE() << "no exception";
    } catch (const plat::EConvertError& e) {
      // The message quotes the text as given, so an empty one shows as two quotes with nothing
      // between them.
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST_F(PlatformText, ShortStringsCompareLengthAndCharacters) {
  plat::ShortString<1> empty;
  EXPECT_FALSE(empty == "1");
  EXPECT_FALSE(empty == "0");
  EXPECT_TRUE(empty == "");

  plat::ShortString<1> one("1");
  EXPECT_TRUE(one == "1");
  EXPECT_FALSE(one == "0");
  EXPECT_TRUE(one == plat::ShortString<1>("1"));
  EXPECT_FALSE(one == empty);

  // A longer value is cut to the capacity.
  plat::ShortString<1> cut("12");
  // The length is cut along with the characters, which is why the result equals a plain "1".
  EXPECT_EQ(cut.Length, 1);
  EXPECT_TRUE(cut == "1");

  // A length byte from a foreign file: the character alone does not make it equal.
  plat::ShortString<1> foreign;
  foreign.Length = 2;
  foreign.Chars[0] = '1';
  EXPECT_FALSE(foreign == "1");
  EXPECT_FALSE(foreign == one);
  // Comparing uses the length byte as it stands, 2, while view() stops at the capacity of 1 and so
  // does not read past Chars.
  EXPECT_EQ(foreign.view(), "1");
  // Any character other than the one compared with.
  plat::ShortString<1> zero("0");
  zero.Chars[0] = 'x';
  EXPECT_FALSE(zero == "0");
}

}  // namespace
