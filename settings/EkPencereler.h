// What the windows added beside the settings window share: their two faces
// (white on the form's red, black in boxes and on buttons) and their rows,
// 28 pixels apart at 96 DPI.
#pragma once

#include "common/look.h"
#include "platform/layout.h"
#include "platform/timer.h"

// Turkish throughout, unlike the settings window's own kBeyaz (Ayarlar.cpp),
// which keeps that window's default character set on its choices.
inline constexpr plat::TFontSpec kBeyaz{YaziTipi, 12, true, plat::clWhite,
                                        plat::TFontCharset::Turkish};
inline constexpr plat::TFontSpec kSiyah{YaziTipi, 12, true, plat::clWindowText,
                                        plat::TFontCharset::Turkish};

// The top of row n.
constexpr int Satir(int n) { return 12 + n * 28; }

// A stopped timer of the form, four times a second once started, that keeps
// what a shown window tells up to date (whether the clock speaks, a choice).
inline plat::TTimer* DurumSaati(plat::TForm* form, plat::TNotifyEvent onTimer) {
  auto* timer = plat::Make<plat::TTimer>(form);
  timer->Name = "tmrDurum";
  timer->SetEnabled(false);
  timer->SetInterval(250);
  timer->OnTimer = std::move(onTimer);
  return timer;
}
