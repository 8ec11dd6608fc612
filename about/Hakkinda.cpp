// The About window: one read-only memo of credits on the clock's dark red.
#include "about/Hakkinda.h"

#include "common/look.h"
#include "platform/layout.h"

using namespace plat;

TfrmHakkinda* frmHakkinda = nullptr;

namespace {

// Centred by leading blanks, grouped by empty lines, as the window shows them.
constexpr const char8_t* kCredits[] = {
    u8"",
    u8"        Bu program Torvi Razı tarafından",
    u8"                     yazılmıştır.",
    u8"",
    u8"     Görüşlerinizi, sponsorluk tekliflerinizi, isteklerinizi",
    u8"      ve iş tekliflerinizi e-posta ile gönderebilirsiniz:",
    u8"                torvi.razi@example.com",
    u8"",
    u8"      ---> Saatin sesi de Torvi Razı'nındır. <---",
    u8"",
    u8"     Diğer programlarım için web adresime bakabilirsiniz:",
    u8"              ---> www.example.com/torvi <---",
    u8"",
    u8"",
    (u8"                ToRVI RazI  -  sürüm " BELMORA_VERSION),
    u8"",
    u8"                       2 0 2 6",
    u8"",
    u8"",
};
static_assert(std::size(kCredits) == 19);

constexpr TFontSpec kYazi{YaziTipi, 11, false, clWhite, TFontCharset::Default};

constexpr TFormLayout kPencere{"frmHakkinda", u8"Hakkında...", 383, 285, clBtnFace};

// The memo covers the whole client area.
constexpr TControlLayout kKontroller[] = {
    {"Memo1", 0, 0, 385, 289, u8"", &kYazi, 0},
};

}  // namespace

TfrmHakkinda::TfrmHakkinda(TComponent* owner) : TForm(owner) {
  SetUpForm(*this, kPencere);

  Memo1 = Place<TMemo>(this, LayoutOf(kKontroller, "Memo1"));
  Memo1->Color = KoyuKirmizi;
  Memo1->ReadOnly = true;
  for (const char8_t* line : kCredits) Memo1->Lines.push_back(Ansi(line));
  FitToText(*this);
}
