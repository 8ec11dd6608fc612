// Reads the resources out of a Windows executable file, so that tests can check what
// the build really put into Torvi_Saat.exe rather than what the resource script meant.
// Works on any host: it parses the file itself and needs no Windows API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pe {

// A resource type or name: an integer identifier or a string.
using ResourceKey = std::variant<std::uint16_t, std::u16string>;

// "504" for an integer identifier, "\"WAVE\"" for a name (non-ASCII as '?'): for messages.
inline std::string KeyText(const ResourceKey& key) {
  if (const auto* id = std::get_if<std::uint16_t>(&key)) return std::to_string(*id);
  std::string text = "\"";
  for (const char16_t c : std::get<std::u16string>(key)) {
    text += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return text + "\"";
}

struct Resource {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> data;
};

namespace detail {

class Image {
 public:
  explicit Image(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
  }
  std::vector<std::uint8_t> Slice(std::size_t at, std::size_t size) const {
    Need(at, size);
    return {bytes_.begin() + static_cast<std::ptrdiff_t>(at),
            bytes_.begin() + static_cast<std::ptrdiff_t>(at + size)};
  }

 private:
  void Need(std::size_t at, std::size_t size) const {
    if (at > bytes_.size() || size > bytes_.size() - at) {
      throw std::runtime_error("PE image: read past the end of the file at offset " +
                               std::to_string(at));
    }
  }

  std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kResourceDirectoryIndex = 2;

struct Section {
  std::uint32_t virtual_address;
  std::uint32_t raw_size;
  std::uint32_t raw_offset;
};

// File offset of the size bytes at rva, which must lie in one section's file data.
inline std::size_t FileOffset(const std::vector<Section>& sections, std::uint32_t rva,
                              std::uint32_t size) {
  for (const Section& s : sections) {
    const std::uint64_t start = s.virtual_address;
    if (rva >= start && std::uint64_t{rva} + size <= start + s.raw_size) {
      return s.raw_offset + (rva - s.virtual_address);
    }
  }
  throw std::runtime_error("PE image: address " + std::to_string(rva) +
                           " is in no section's file data");
}

inline ResourceKey EntryKey(const Image& image, std::size_t root, std::uint32_t name) {
  if ((name & kHighBit) == 0) return static_cast<std::uint16_t>(name);
  const std::size_t at = root + (name & ~kHighBit);
  std::u16string text(image.U16(at), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = image.U16(at + 2 + 2 * i);
  return text;
}

struct Walk {
  const Image& image;
  const std::vector<Section>& sections;
  std::size_t root;  // file offset of the root directory; entries point relative to it
  std::vector<Resource>& out;

  // The tree has three levels, type, name and language, with the data at the leaves.
  void Directory(std::size_t at, int level, Resource path) {
    const std::size_t count = std::size_t{image.U16(at + 12)} + image.U16(at + 14);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = at + 16 + 8 * i;
      const std::uint32_t target = image.U32(entry + 4);
      const bool is_directory = (target & kHighBit) != 0;
      if (is_directory != (level < 2)) {
        throw std::runtime_error("PE image: resource tree is not three levels deep");
      }
      if (level == 0) path.type = EntryKey(image, root, image.U32(entry));
      if (level == 1) path.name = EntryKey(image, root, image.U32(entry));
      if (level == 2) {
        path.language = static_cast<std::uint16_t>(image.U32(entry));
        const std::size_t leaf = root + target;
        const std::uint32_t size = image.U32(leaf + 4);
        path.data = image.Slice(FileOffset(sections, image.U32(leaf), size), size);
        out.push_back(path);
      } else {
        Directory(root + (target & ~kHighBit), level + 1, path);
      }
    }
  }
};

}  // namespace detail

// Every resource of the executable at path, in the order of its resource directory.
// Throws std::runtime_error when the file cannot be read, is not a PE image, or its
// resource directory points outside the file.
inline std::vector<Resource> ReadResources(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  const detail::Image image(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));

  if (image.U16(0) != 0x5A4D) throw std::runtime_error(path.string() + " has no MZ header");
  const std::size_t pe = image.U32(0x3C);
  if (image.U32(pe) != 0x00004550) throw std::runtime_error(path.string() + " is no PE image");
  const std::size_t coff = pe + 4;
  const std::size_t optional = coff + 20;
  const std::uint16_t magic = image.U16(optional);
  if (magic != 0x10B && magic != 0x20B) {
    throw std::runtime_error(path.string() + ": unknown optional header " + std::to_string(magic));
  }
  const std::size_t directories = optional + (magic == 0x10B ? 96 : 112);
  if (image.U32(directories - 4) <= detail::kResourceDirectoryIndex) return {};
  const std::uint32_t rva = image.U32(directories + 8 * detail::kResourceDirectoryIndex);
  const std::uint32_t size = image.U32(directories + 8 * detail::kResourceDirectoryIndex + 4);
  if (rva == 0) return {};

  std::vector<detail::Section> sections;
  const std::size_t table = optional + image.U16(coff + 16);
  for (std::size_t i = 0; i < image.U16(coff + 2); ++i) {
    const std::size_t at = table + 40 * i;
    sections.push_back({image.U32(at + 12), image.U32(at + 16), image.U32(at + 20)});
  }

  std::vector<Resource> resources;
  detail::Walk walk{image, sections, detail::FileOffset(sections, rva, size), resources};
  walk.Directory(walk.root, 0, {});
  return resources;
}

}  // namespace pe
