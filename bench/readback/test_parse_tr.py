"""The read-back's parser on transcripts as a speech recogniser writes them.

    python3 -m unittest discover -s bench/readback -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from parse_tr import Date, Time, parse  # noqa: E402


def t(hour, minute, twelve_hour=False):
    return Time(hour, minute, twelve_hour)


# The announcer's style: hour and minute of a 24-hour day.
FORMAL = [
    ("Saat, on dört, yirmi.", t(14, 20)),
    ("Saat on dört yirmi", t(14, 20)),
    ("Saat! On dört, yirmi! Bilginize sunarım, iyi çalışmalar!", t(14, 20)),
    ("SAAT ON DÖRT YİRMİ", t(14, 20)),
    ("saat on dort yirmi", t(14, 20)),
    ("Saat ondört yirmi.", t(14, 20)),
    ("Saat 14.20", t(14, 20)),
    ("14:20", t(14, 20)),
    ("Saat 14, 20.", t(14, 20)),
    ("Saat on 4 yirmi", t(14, 20)),
    ("Saat, sıfır, beş, sıfır, yedi.", t(5, 7)),
    ("Saat, sıfır, sıfır.", t(0, 0)),
    ("Saat 00:05", t(0, 5)),
    ("Saat, on, sıfır.", t(10, 0)),
    ("Saat, on iki, sıfır, beş.", t(12, 5)),
    ("Saat. Yirmi üç elli dokuz. Bilginize sunarım.", t(23, 59)),
    ("Saat on dört.", t(14, 0)),
    # A sentence after each number, and the closing sentence misheard.
    ("Saat. Sıfır. Sekiz. Sıfır. Üç. Bir gün inek suatım, iyi çalışmalar.", t(8, 3)),
    ("Saat! On bir yirmi altı. Bir gün inese sığakım, iyi çalışmalar.", t(11, 26)),
    ("Saat. Yirmi, bir, sıfır. Bir gün inek suatım.", t(21, 0)),
    ("Saat. On altı sefer. Miel gini mezu hagım.", t(16, 0)),
    ("Saat! Yirmi! On bir! Bir gün inese kuhaatım!", t(20, 11)),
]

# The everyday style, with and without the part of the day.
EVERYDAY = [
    ("Saat ikiyi beş geçiyor.", t(2, 5, True)),
    ("Saat ikiyi çeyrek geçiyor.", t(2, 15, True)),
    ("Saat iki buçuk.", t(2, 30, True)),
    ("Saat üçe yirmi var.", t(2, 40, True)),
    ("Saat üçe çeyrek var.", t(2, 45, True)),
    ("Saat on ikiye çeyrek var.", t(11, 45, True)),
    ("Saat tam iki.", t(2, 0, True)),
    ("Saat iki.", t(2, 0, True)),
    # The rest lost, an hour alone is one of twelve.
    ("Saat. On. Söfür.", t(10, 0, True)),
    ("Saat yarım.", t(0, 30, True)),
    ("Akşam saat yediyi on geçiyor.", t(19, 10)),
    ("Gece saat yarım.", t(0, 30)),
    ("Öğlen saat yarım.", t(12, 30)),
    ("Sabah saat on ikiye çeyrek var.", t(11, 45)),
    ("Gece saat on ikiye çeyrek var.", t(23, 45)),
    ("Gece saat bire çeyrek var.", t(0, 45)),
    ("Gece saat beşe on var.", t(4, 50)),
    ("Gece yarısı.", t(0, 0)),
    ("Öğlen saat tam on iki.", t(12, 0)),
    ("Öğleden sonra saat dördü yirmi beş geçiyor.", t(16, 25)),
    ("Akşam saat dokuzu yirmi dokuz geçiyor", t(21, 29)),
    ("Gece saat onu beş geçiyor.", t(22, 5)),
    ("Sabah saat beşi bir geçiyor.", t(5, 1)),
    # Neither 04:31 nor 16:31 is evening: the half of the day stays open.
    ("Akşam saat beşe yirmi dokuz var.", t(4, 31, True)),
    # As a recogniser may write them.
    ("Saat 2'yi 5 geçiyor.", t(2, 5, True)),
    ("Gece sat iki ye sekiz var.", t(1, 52)),
    ("Gece saat bir e yirmi beş var.", t(0, 35)),
    ("Gece sat iki yi aldı geçiyor.", None),
    ("Akşam saat 7'yi 10 geçiyor.", t(19, 10)),
    ("Saat 3'e çeyrek var", t(2, 45, True)),
    ("Gece saat 12'ye çeyrek var.", t(23, 45)),
    ("Saat iki beş geçiyor.", t(2, 5, True)),
    ("Saat ikiyi beş geçe.", t(2, 5, True)),
    ("Saat altıyı on geçiyor.", t(6, 10, True)),
    ("saat altiyi on geciyor", t(6, 10, True)),
    ("SAAT ALTIYI ON GEÇİYOR", t(6, 10, True)),
    ("Saat onbiri yirmi geçiyor", t(11, 20, True)),
    ("aksam saat sekizi yirmi gecıyor", t(20, 20)),
]

DATES = [
    ("Bugün otuz bir Aralık iki bin yirmi altı, Perşembe.", Date(2026, 12, 31, 3)),
    ("Bugün 31 Aralık 2026, Perşembe.", Date(2026, 12, 31, 3)),
    ("bugun bir ocak iki bin yirmi alti persembe", Date(2026, 1, 1, 3)),
    ("BUGÜN YİRMİ DOKUZ ŞUBAT İKİ BİN YİRMİ SEKİZ, SALI.", Date(2028, 2, 29, 1)),
    ("Bugün on beş Ağustos.", Date(None, 8, 15, None)),
    ("31.12.2026 Perşembe", Date(2026, 12, 31, 3)),
    ("Bugün otuz Şubat iki bin yirmi altı.", None),
    ("Bugün Aralık.", None),
]

# What a recogniser makes of a voice it cannot follow, or of silence.
NOT_A_TIME = [
    "",
    "!!!",
    "Abone olmayı unutmayın.",
    "Saat! Söfür! Söfür! Bilgini ne zuhaatım, iyi çalışmalar!",
    "Saat kırk yedi.",
    "Saat. Sıfır. Hiç. Sıfır.",
    # A word no number stands where one was said: the rest is no time.
    "Saat! Söfür, bir, otuz, bir! Bir gün inese suatım.",
    "Saat! Söfür, ikeyi yirmi!",
    "Saat, yirmi beş, yetmiş.",
    "saat saat saat",
    "on on on on bin bin bin",
    "'ye 2'",
    "İki.",
    "1234567890",
    "Saat ikiye kırk sekiz geçiyor var",
    "Saat ikiye beş geçiyor.",
    "Saat on dört yirmi otuz.",
]


class ParseTest(unittest.TestCase):
    def check(self, table):
        for text, expected in table:
            with self.subTest(text=text):
                self.assertEqual(parse(text), expected)

    def test_formal_style(self):
        self.check(FORMAL)

    def test_everyday_style(self):
        self.check(EVERYDAY)

    def test_dates(self):
        self.check(DATES)

    def test_what_is_no_time_reads_as_none(self):
        self.check([(text, None) for text in NOT_A_TIME])


if __name__ == "__main__":
    unittest.main()
