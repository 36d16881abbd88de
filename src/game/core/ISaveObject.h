// A save object: a component that hands out its state as a small value record and takes it
// back. The save/load manager collects every active save object's record under its MyID.
#pragma once

#include <any>
#include <string>

namespace hadal {

class ISaveObject {
 public:
  virtual ~ISaveObject() = default;
  // The component's current record (it may refresh the record from live state first).
  virtual std::any SaveData() = 0;
  // Takes a record of exactly the component's own record type; any other type throws.
  virtual void LoadData(const std::any& dataIn) = 0;
  // The key of the record; the same text at save and at load.
  virtual std::string MyID() const = 0;
};

}  // namespace hadal
