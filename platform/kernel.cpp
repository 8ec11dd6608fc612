#include "platform/kernel.h"

namespace plat {

std::string ExtractFileDir(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace plat
