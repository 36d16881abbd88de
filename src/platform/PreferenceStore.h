// The platform's persistent key-value store of strings.
#pragma once

#include <stdexcept>
#include <string>

namespace hadal {

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // The stored string, or "" when the key is missing.
  virtual std::string GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Writes the store to persistent storage. Throws std::runtime_error when it cannot.
  virtual void Save() = 0;
  // Keeps `text`, read from the key `name`, as a file of its own beside the store: a text the
  // game cannot use but must not lose (a saved dive it cannot read), kept before anything can
  // write over it. The store's values are left as they are. Returns where the copy is; a copy
  // of the same text kept before is found again rather than made twice. Throws
  // std::runtime_error when no copy can be kept.
  virtual std::string KeepCopy(const std::string& name, const std::string& text) {
    (void)text;
    throw std::runtime_error("this store cannot keep a copy of \"" + name + "\"");
  }
};

}  // namespace hadal
