// The platform's persistent key-value store of strings.
#pragma once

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
};

}  // namespace hadal
