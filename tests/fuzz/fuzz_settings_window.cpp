// The settings window over any settings file of up to 4096 bytes: its load
// and the clock's reload show what each record says or stop at the first
// damaged one with the error of its kind, and a save then writes records 1
// to 4 and nothing else.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "about/Hakkinda.h"
#include "app/Torvi.h"
#include "fuzz_support.h"
#include "platform/application.h"
#include "platform/text.h"
#include "settings/Ayarlar.h"

namespace {

using fuzz::Bytes;

constexpr const char* kShortFile = "Read beyond end of file.";

struct Controls {
  int Schedule;
  bool Balloon, Silent, Autostart;
  bool operator==(const Controls&) const = default;
};

Controls Shown() {
  return {frmAyarlar->rgpSaatAyar->ItemIndex(), frmAyarlar->chkTrayBalon->Checked(),
          frmAyarlar->chkKonusarak->Checked(), frmAyarlar->chkOtomatik->Checked()};
}

// What a load of `records` records (4 for the window, 3 for the clock's
// reload) leaves in the controls, starting from `start`, and the text of the
// error box that ends it, if any.
struct Load {
  Controls After;
  std::optional<std::string> Error;
};

TAyarKaydi RecordOf(const Bytes& file, int n) {
  TAyarKaydi record;
  const Bytes bytes = fuzz::Slice(file, 8 * n, 8 * n + 8);
  if (!bytes.empty()) std::memcpy(&record, bytes.data(), bytes.size());
  return record;
}

// A field's character as the error box shows it: a control byte as #n.
std::string Shown(std::string_view field) {
  if (field.size() == 1 && static_cast<unsigned char>(field[0]) < 0x20)
    return "#" + std::to_string(static_cast<unsigned char>(field[0]));
  return plat::Utf8(field);
}

Load ExpectedLoad(const Bytes& file, int records, Controls start) {
  Load load{start, std::nullopt};
  for (int n = 1; n <= records; ++n) {
    const TAyarKaydi record = file.empty() ? fuzz::FreshInstallRecord() : RecordOf(file, n);
    if (!file.empty() && file.size() < 8 * static_cast<std::size_t>(n) + 8) {
      load.Error = kShortFile;
      return load;
    }
    switch (n) {
      case 1:
        if (const auto digit = fuzz::ScheduleDigit(record.SaatAyar)) {
          load.After.Schedule = fuzz::ScheduleIndex(*digit);
        } else {
          load.Error = "'" + Shown(record.SaatAyar.view()) + "' is not a valid integer value.";
          return load;
        }
        break;
      case 2:
        load.After.Balloon = record.BalonGoster == "1";
        break;
      case 3:
        load.After.Silent = record.Sessiz == "1";
        break;
      case 4:
        load.After.Autostart = record.Otomatik == "1";
        break;
    }
  }
  return load;
}

// The boxes shown since `from` all carry the load's error, and there is one
// exactly when the load has an error.
void ExpectBoxes(std::size_t from, const Load& load) {
  const auto& boxes = sim::Boxes();
  FUZZ_EXPECT((boxes.size() > from) == load.Error.has_value());
  for (std::size_t i = from; i < boxes.size(); ++i) {
    FUZZ_EXPECT(boxes[i].Text == *load.Error);
    FUZZ_EXPECT(boxes[i].Caption == ProgramAdi);
  }
}

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return -1;
  fuzz::StartDesktopWithFile(data, size);
  ResetProgramState();
  const Bytes original(data, data + size);

  // The program's start up to its message loop.
  auto app = std::make_unique<plat::TApplication>();
  app->Initialize();
  app->SetTitle(ProgramAdi);
  app->CreateForm(frmAna);
  app->CreateForm(frmAyarlar);
  app->CreateForm(frmHakkinda);
  FUZZ_EXPECT(sim::Boxes().empty());
  FUZZ_EXPECT(fuzz::FileBytes() == original);

  // Showing the window loads it, and so does the focus it takes.
  const Controls atCreation = Shown();
  FUZZ_EXPECT(atCreation == (Controls{3, true, false, true}));
  std::size_t boxes = sim::Boxes().size();
  frmAyarlar->Show();
  const Load shown = ExpectedLoad(original, 4, atCreation);
  FUZZ_EXPECT(Shown() == shown.After);
  ExpectBoxes(boxes, shown);

  // The clock's reload at a whole minute: records 1 to 3 only.
  boxes = sim::Boxes().size();
  app->Dispatch([] { frmAna->AyarlariYukle(); });
  const Load reloaded = ExpectedLoad(original, 3, shown.After);
  FUZZ_EXPECT(Shown() == reloaded.After);
  ExpectBoxes(boxes, reloaded);
  FUZZ_EXPECT(fuzz::FileBytes() == original);

  // The user's choices, from the input's first byte, and a save.
  const std::uint8_t choice = size ? data[0] : 0;
  if (choice & 32) frmAyarlar->rgpSaatAyar->SetItemIndex(choice % 4);
  frmAyarlar->chkTrayBalon->SetChecked(choice & 4);
  frmAyarlar->chkKonusarak->SetChecked(choice & 8);
  frmAyarlar->chkOtomatik->SetChecked(choice & 16);
  const Controls chosen = Shown();
  boxes = sim::Boxes().size();
  frmAyarlar->btnKaydet->Click();
  FUZZ_EXPECT(sim::Boxes().size() == boxes);
  FUZZ_EXPECT(!frmAyarlar->Visible());

  const Bytes saved = fuzz::FileBytes();
  fuzz::ExpectOnlyRecords1To4Changed(original, saved);
  // Field k is current from record k on.
  const TAyarKaydi r1 = RecordOf(saved, 1), r2 = RecordOf(saved, 2), r3 = RecordOf(saved, 3),
                   r4 = RecordOf(saved, 4);
  if (chosen.Schedule < 0) {
    FUZZ_EXPECT(fuzz::Slice(saved, 8, 16) == fuzz::Slice(original, 8, 16));
  } else {
    const std::string schedule(1, static_cast<char>('1' + chosen.Schedule));
    for (const auto* r : {&r1, &r2, &r3, &r4}) FUZZ_EXPECT(r->SaatAyar == schedule);
  }
  for (const auto* r : {&r2, &r3, &r4}) FUZZ_EXPECT(r->BalonGoster == Flag(chosen.Balloon));
  for (const auto* r : {&r3, &r4}) FUZZ_EXPECT(r->Sessiz == Flag(chosen.Silent));
  FUZZ_EXPECT(r4.Otomatik == Flag(chosen.Autostart));
  FUZZ_EXPECT(fuzz::RecordBytes(AyarKaydi) == fuzz::RecordBytes(r4));
  FUZZ_EXPECT(OtomatikBasliyor(ProgramAdi) == chosen.Autostart);

  // Shown again, the window reads back exactly what was chosen.
  boxes = sim::Boxes().size();
  frmAyarlar->Show();
  FUZZ_EXPECT(sim::Boxes().size() == boxes);
  FUZZ_EXPECT(Shown() == chosen);
  FUZZ_EXPECT(fuzz::FileBytes() == saved);

  app.reset();
  return 0;
}
