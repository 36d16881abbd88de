// The positioned save ID: the object's name followed directly by its world position,
// "Vent2(10.50, -2.00, 300.25)", each coordinate with exactly two decimals whatever the culture.
#pragma once

#include <string>

namespace hadal {

class SceneObject;

std::string PositionedId(const SceneObject& object);

}  // namespace hadal
