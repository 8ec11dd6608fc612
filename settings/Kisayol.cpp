#include "settings/Kisayol.h"

#include <vector>

#include "platform/hotkey.h"

using namespace plat;

namespace {

struct TAd {
  std::uint32_t Deger;
  const char* Ad;
};

constexpr TAd kDegisticiler[] = {
    {MOD_CONTROL_, "Ctrl"}, {MOD_SHIFT_, "Shift"}, {MOD_ALT_, "Alt"}, {MOD_WIN_, "Win"}};

// Keys whose names are not their own character.
constexpr TAd kTuslar[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},     {0x0D, "Enter"},    {0x13, "Pause"},
    {0x1B, "Esc"},       {0x20, "Space"},   {0x21, "PageUp"},   {0x22, "PageDown"},
    {0x23, "End"},       {0x24, "Home"},    {0x25, "Left"},     {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},    {0x2D, "Insert"},   {0x2E, "Delete"},
    {0x6A, "NumStar"},   {0x6B, "NumPlus"}, {0x6D, "NumMinus"}, {0x6E, "NumDot"},
    {0x6F, "NumSlash"},
};

bool HarfVeyaRakam(std::uint32_t tus) {
  return (tus >= '0' && tus <= '9') || (tus >= 'A' && tus <= 'Z');
}

std::string TusAdi(std::uint32_t tus) {
  if (HarfVeyaRakam(tus)) return std::string(1, static_cast<char>(tus));
  if (tus >= 0x60 && tus <= 0x69) return "Num" + std::to_string(tus - 0x60);
  if (tus >= 0x70 && tus <= 0x87) return "F" + std::to_string(tus - 0x70 + 1);
  for (const auto& t : kTuslar)
    if (t.Deger == tus) return t.Ad;
  return "#" + std::to_string(tus);
}

std::vector<std::string_view> Parcalar(std::string_view metin) {
  std::vector<std::string_view> parcalar;
  for (std::size_t bas = 0;;) {
    const std::size_t son = metin.find('+', bas);
    parcalar.push_back(metin.substr(bas, son - bas));
    if (son == std::string_view::npos) return parcalar;
    bas = son + 1;
  }
}

}  // namespace

std::string KisayolMetni(const TKisayol& kisayol) {
  if (kisayol.Bos()) return "";
  std::string metin;
  for (const auto& d : kDegisticiler)
    if (kisayol.Degistirici & d.Deger) metin += std::string(d.Ad) + "+";
  return metin + TusAdi(kisayol.Tus);
}

std::optional<TKisayol> KisayolCoz(std::string_view metin) {
  if (metin.empty()) return TKisayol{};
  const auto parcalar = Parcalar(metin);
  TKisayol kisayol;
  std::size_t sira = 0;  // modifiers in their one order, each once
  for (std::size_t i = 0; i + 1 < parcalar.size(); ++i) {
    while (sira < std::size(kDegisticiler) && parcalar[i] != kDegisticiler[sira].Ad) ++sira;
    if (sira == std::size(kDegisticiler)) return std::nullopt;
    kisayol.Degistirici |= kDegisticiler[sira++].Deger;
  }
  if (!(kisayol.Degistirici & (MOD_CONTROL_ | MOD_ALT_ | MOD_WIN_))) return std::nullopt;
  // The key: the one whose name is the last part.
  for (std::uint32_t tus = 1; tus < 0xFF; ++tus) {
    if (TusAdi(tus) != parcalar.back()) continue;
    kisayol.Tus = tus;
    return kisayol;
  }
  return std::nullopt;
}

std::string KisayolBaskasinda(const TKisayol& kisayol) {
  return KisayolMetni(kisayol) + " tuşlarını başka bir program kullanıyor.";
}
