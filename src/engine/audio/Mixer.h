// A mixer (assets/audio/mixers/NAME.json): groups that sources play through, each under an
// optional parent, some with their level exposed by name. A group's gain is its own level times
// its parents'. Levels start at 0 dB.
//   {"groups": [{"name": "Master"},
//               {"name": "Music", "parent": "Master", "exposed": "MusicVolume"}]}
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace hadal {

struct MixerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Mixer : public IAudioMixer {
 public:
  // Throws MixerError saying what is wrong.
  static Mixer Parse(std::string_view text);

  bool SetFloat(std::string_view level, float decibels) override;
  bool GetFloat(std::string_view level, float& decibels) const override;

  bool HasGroup(std::string_view group) const { return Find(group) >= 0; }
  // The linear gain of a group and its parents; 1 for an unknown group.
  float GroupGain(std::string_view group) const;
  // Grows with every change, so backends can see when to apply the gains again.
  int version() const { return version_; }

 private:
  struct Group {
    std::string name;
    int parent = -1;
    std::string exposed;
    float decibels = 0;
  };
  int Find(std::string_view group) const;
  int FindExposed(std::string_view level) const;

  std::vector<Group> groups_;
  int version_ = 0;
};

}  // namespace hadal
