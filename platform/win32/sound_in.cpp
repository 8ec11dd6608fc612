// Recording through waveIn. The device reports each filled buffer to a
// hidden window of ours (CALLBACK_WINDOW), so the samples come through the
// message loop on the one thread; the buffer goes back to the device once
// it has been handed on.
#include "platform/sound_in.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/win32/system_dll.h"
#include "platform/winapi.h"
// After <windows.h>, which system_dll.h brings.
#include <mmsystem.h>

namespace plat::backend {
namespace {

// winmm is no known DLL: it comes from System32, never from beside the exe.
struct WaveIn {
  decltype(&::waveInOpen) Open;
  decltype(&::waveInPrepareHeader) Prepare;
  decltype(&::waveInUnprepareHeader) Unprepare;
  decltype(&::waveInAddBuffer) Add;
  decltype(&::waveInStart) Start;
  decltype(&::waveInReset) Reset;
  decltype(&::waveInClose) Close;
};

const WaveIn& Functions() {
  using win32::SystemFunction;
  static const WaveIn f{
      SystemFunction<decltype(&::waveInOpen)>(L"winmm.dll", "waveInOpen"),
      SystemFunction<decltype(&::waveInPrepareHeader)>(L"winmm.dll", "waveInPrepareHeader"),
      SystemFunction<decltype(&::waveInUnprepareHeader)>(L"winmm.dll", "waveInUnprepareHeader"),
      SystemFunction<decltype(&::waveInAddBuffer)>(L"winmm.dll", "waveInAddBuffer"),
      SystemFunction<decltype(&::waveInStart)>(L"winmm.dll", "waveInStart"),
      SystemFunction<decltype(&::waveInReset)>(L"winmm.dll", "waveInReset"),
      SystemFunction<decltype(&::waveInClose)>(L"winmm.dll", "waveInClose"),
  };
  return f;
}

// A tenth of a second each, so a stop is heard at once and nothing is lost
// while one buffer is handed on.
constexpr std::size_t kBuffers = 4;
constexpr std::size_t kBlock = kSoundInRate / 10;

struct Recording {
  HWAVEIN device = nullptr;
  WindowHandle window = nullptr;
  std::function<void(std::span<const std::int16_t>)> deliver;
  std::function<void(int)> fail;
  std::array<WAVEHDR, kBuffers> headers{};
  std::array<std::vector<std::int16_t>, kBuffers> buffers;
  bool closing = false;
};

std::map<std::uintptr_t, std::unique_ptr<Recording>> recordings;
std::uintptr_t nextId = 1;

void Filled(Recording& r, WAVEHDR& header) {
  if (r.closing) return;
  r.deliver(std::span(reinterpret_cast<const std::int16_t*>(header.lpData),
                      header.dwBytesRecorded / sizeof(std::int16_t)));
  // The recording may have been stopped by what the block set off.
  if (r.closing) return;
  // A buffer the device will not take back ends the recording: without
  // buffers it would wait for ever.
  if (const MMRESULT code = Functions().Add(r.device, &header, sizeof header);
      code != MMSYSERR_NOERROR)
    r.fail(static_cast<int>(code));
}

// The device and the buffers go at once; the window, which may be the one
// whose message is running, and the record once the message loop is back.
void Release(std::unique_ptr<Recording> r) {
  const WaveIn& f = Functions();
  r->closing = true;
  if (r->device) {
    f.Reset(r->device);
    for (WAVEHDR& header : r->headers)
      if (header.dwFlags & WHDR_PREPARED) f.Unprepare(r->device, &header, sizeof header);
    f.Close(r->device);
  }
  PostCall([r = std::shared_ptr<Recording>(std::move(r))] {
    if (r->window) DeallocateHWnd(r->window);
  });
}

}  // namespace

int OpenSoundIn(std::function<void(std::span<const std::int16_t>)> deliver,
                std::function<void(int)> fail, std::uintptr_t& id) {
  const WaveIn& f = Functions();
  auto r = std::make_unique<Recording>();
  r->deliver = std::move(deliver);
  r->fail = std::move(fail);
  Recording* raw = r.get();
  r->window = AllocateHWnd([raw](TMessage& m) {
    if (m.Msg == MM_WIM_DATA) Filled(*raw, *reinterpret_cast<WAVEHDR*>(m.LParam_));
  });
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kSoundInRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kSoundInRate * 2;
  MMRESULT code = f.Open(&r->device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(r->window),
                         0, CALLBACK_WINDOW);
  if (code != MMSYSERR_NOERROR) r->device = nullptr;
  for (std::size_t i = 0; code == MMSYSERR_NOERROR && i < kBuffers; ++i) {
    r->buffers[i].resize(kBlock);
    WAVEHDR& header = r->headers[i];
    header.lpData = reinterpret_cast<LPSTR>(r->buffers[i].data());
    header.dwBufferLength = static_cast<DWORD>(kBlock * sizeof(std::int16_t));
    code = f.Prepare(r->device, &header, sizeof header);
    if (code == MMSYSERR_NOERROR) code = f.Add(r->device, &header, sizeof header);
  }
  if (code == MMSYSERR_NOERROR) code = f.Start(r->device);
  if (code != MMSYSERR_NOERROR) {
    Release(std::move(r));
    return static_cast<int>(code);
  }
  id = nextId++;
  recordings[id] = std::move(r);
  return 0;
}

void CloseSoundIn(std::uintptr_t id) {
  const auto it = recordings.find(id);
  if (it == recordings.end()) return;
  std::unique_ptr<Recording> r = std::move(it->second);
  recordings.erase(it);
  Release(std::move(r));
}

}  // namespace plat::backend
