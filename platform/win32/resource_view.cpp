// Resources as the module carries them and as its file does: the voice
// clips' bytes, and any resource of the exe through a view of its file.
#include "platform/win32/resource_view.h"

#include <cstring>
#include <optional>

#include "platform/kernel.h"
#include "platform/voice_player.h"
#include "platform/win32/handle.h"
#include "platform/win32/utf8.h"
// After <windows.h>, which handle.h brings.
#include <mmsystem.h>

namespace plat::backend {

static_assert(SND_MEMORY_ == SND_MEMORY);

std::span<const std::uint8_t> WaveResource(const char* name, ModuleHandle module) {
  // A loaded resource is never freed: it lives as long as its module.
  const HRSRC found = FindResourceA(module, name, "WAVE");
  if (!found) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
}

TFileView WaveFileView(const char* name, ModuleHandle module) {
  const HRSRC found = FindResourceA(module, name, "WAVE");
  if (!found) return {};
  TFileView view = win32::ExeResourceView(module, found);
  if (view.Bytes.size() < 12 || std::memcmp(view.Bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(view.Bytes.data() + 8, "WAVE", 4) != 0)
    return {};
  return view;
}

}  // namespace plat::backend

namespace plat::win32 {

namespace {

// Where in the module's file the bytes at `image` of its loaded image lie:
// the raw data of the section that holds them. Only the headers are read.
std::optional<std::uint64_t> FileOffset(ModuleHandle module, std::span<const std::uint8_t> image) {
  const auto* base = reinterpret_cast<const std::uint8_t*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto rva = static_cast<std::uint64_t>(image.data() - base);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
  for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
    if (rva >= section->VirtualAddress &&
        rva + image.size() <= std::uint64_t{section->VirtualAddress} + section->SizeOfRawData)
      return rva - section->VirtualAddress + section->PointerToRawData;
  }
  return std::nullopt;
}

}  // namespace

backend::TFileView ExeResourceView(HMODULE module, HRSRC found) {
  if (module != HInstance() || !found) return {};
  // Where the resource lies in the image; its pages are not read for that.
  const HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  const std::span image(static_cast<const std::uint8_t*>(data), SizeofResource(module, found));
  const auto offset = FileOffset(module, image);
  if (!offset) return {};
  const UniqueFile file(CreateFileW(Widen(ExeName()).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  const UniqueHandle<HANDLE, CloseKernelHandle> mapping(
      CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping) return {};
  // A view starts at a multiple of the allocation granularity.
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::uint64_t start =
      *offset / system.dwAllocationGranularity * system.dwAllocationGranularity;
  const auto lead = static_cast<std::size_t>(*offset - start);
  void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                             static_cast<DWORD>(start), lead + image.size());
  if (!view) return {};
  std::shared_ptr<const void> held(view, [](const void* v) { UnmapViewOfFile(v); });
  return {std::move(held), std::span(static_cast<const std::uint8_t*>(view) + lead, image.size())};
}

}  // namespace plat::win32
