// Registration of the physics components, so that scene files and the console know them.
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(Collider);
HADAL_REGISTER_COMPONENT(BoxCollider);
HADAL_REGISTER_COMPONENT(SphereCollider);
HADAL_REGISTER_COMPONENT(CapsuleCollider);
HADAL_REGISTER_COMPONENT(MeshCollider);
HADAL_REGISTER_COMPONENT(TerrainCollider);
HADAL_REGISTER_COMPONENT(CharacterMover);
HADAL_REGISTER_COMPONENT(Body);

}  // namespace hadal
