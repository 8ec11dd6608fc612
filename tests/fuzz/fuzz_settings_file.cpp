// The settings file's loader over any file of up to 4096 bytes: opening
// never changes the file, each record reads as its bytes or fails with the
// error of a short file, and a save then touches nothing but records 1 to 4.
#include <cstdint>

#include "app/Torvi.h"
#include "fuzz_support.h"
#include "platform/errors.h"
#include "settings/Ayarlar.h"

namespace {

using fuzz::Bytes;

// AyarOku(n) on a file holding `file`, with AyarKaydi holding `before`.
void ExpectRead(int n, const Bytes& file, const TAyarKaydi& before) {
  const std::size_t at = 8 * static_cast<std::size_t>(n);
  try {
    AyarOku(n);
  } catch (const plat::EInOutError& e) {
    // Only a file cut short within the record is damaged; the bytes that
    // were there have replaced the front of the record, the rest is as it was.
    FUZZ_EXPECT(!file.empty() && file.size() < at + 8);
    FUZZ_EXPECT(e.ErrorCode() == 100);
    FUZZ_EXPECT(e.Message() == "Read beyond end of file");
    Bytes expected = fuzz::Slice(file, at, file.size());
    const Bytes old = fuzz::RecordBytes(before);
    expected.insert(expected.end(), old.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                    old.end());
    FUZZ_EXPECT(fuzz::RecordBytes(AyarKaydi) == expected);
    return;
  }
  if (file.empty()) {
    FUZZ_EXPECT(fuzz::RecordBytes(AyarKaydi) == fuzz::RecordBytes(fuzz::FreshInstallRecord()));
  } else {
    FUZZ_EXPECT(file.size() >= at + 8);
    FUZZ_EXPECT(fuzz::RecordBytes(AyarKaydi) == fuzz::Slice(file, at, at + 8));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzz::kMaxInput) return -1;
  fuzz::StartDesktopWithFile(data, size);
  ResetProgramState();
  const Bytes original(data, data + size);

  // Both windows open the file at start; neither may change what it holds.
  AyarDosyasiniAc();
  AyarDosyasiniAc();
  FUZZ_EXPECT(AyarDosyasi.IsOpen());
  FUZZ_EXPECT(fuzz::FileBytes() == original);

  for (int n = 1; n <= 4; ++n) ExpectRead(n, original, TAyarKaydi(AyarKaydi));
  FUZZ_EXPECT(fuzz::FileBytes() == original);

  // A save in stages, field k then record k, from whatever the loads left in
  // memory with the input's first byte choosing new values.
  const std::uint8_t choice = size ? data[0] : 0;
  Bytes records[5];
  AyarKaydi.SaatAyar = std::string(1, static_cast<char>('1' + choice % 4));
  AyarYaz(1);
  records[1] = fuzz::RecordBytes(AyarKaydi);
  AyarKaydi.BalonGoster = (choice & 4) ? "1" : "0";
  AyarYaz(2);
  records[2] = fuzz::RecordBytes(AyarKaydi);
  AyarKaydi.Sessiz = (choice & 8) ? "1" : "0";
  AyarYaz(3);
  records[3] = fuzz::RecordBytes(AyarKaydi);
  AyarKaydi.Otomatik = (choice & 16) ? "1" : "0";
  AyarYaz(4);
  records[4] = fuzz::RecordBytes(AyarKaydi);

  const Bytes saved = fuzz::FileBytes();
  fuzz::ExpectOnlyRecords1To4Changed(original, saved);
  for (int n = 1; n <= 4; ++n) {
    FUZZ_EXPECT(fuzz::Slice(saved, 8 * n, 8 * n + 8) == records[n]);
    ExpectRead(n, saved, TAyarKaydi(AyarKaydi));
  }

  AyarDosyasi.Close();
  FUZZ_EXPECT(!AyarDosyasi.IsOpen());
  return 0;
}
