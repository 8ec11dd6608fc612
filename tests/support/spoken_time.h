// What the clock said, read back from the clips it played: the speech
// benchmark and the clock's tests judge a run by the minute it spoke.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/sim.h"

// The minute ("hh:mm") a run says: its clips from sounds[first], the
// introduction, to the closing "#501" are the hour's tens, its units unless
// 0, the minute's tens and its units unless 0. Units are the clips "#1" to
// "#9"; tens are "#1000" (zero) and "#10" to "#50".
inline std::string SpokenTime(const std::vector<sim::SoundCall>& sounds, std::size_t first) {
  std::vector<std::string> clips;
  for (std::size_t i = first + 1; i < sounds.size(); ++i) {
    if (sounds[i].Name == "#501" || sounds[i].Name == "#100") break;
    clips.push_back(sounds[i].Name);
  }
  std::size_t i = 0;
  auto take = [&](bool units) -> char {
    if (i == clips.size() || (clips[i].size() == 2) != units) return units ? '0' : '?';
    const std::string& clip = clips[i++];
    return clip == "#1000" ? '0' : clip[1];
  };
  std::string said;
  said += take(false);
  said += take(true);
  said += ':';
  said += take(false);
  said += take(true);
  return i == clips.size() ? said : said + "+";
}
