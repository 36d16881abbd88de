// The creature's model beside the cabin. It is unseen until the breach; then it shows and
// pushes in along world x until the final sequence hides it again.
//
// The model is built of several pieces: the renderers of its children show and hide with its
// own renderer.
#pragma once

#include <vector>

#include "platform/SceneObject.h"

namespace hadal {

class MeshRenderer;

class MonsterModelScript : public Component {
  HADAL_COMPONENT(MonsterModelScript)
 public:
  float MoveSpeed = 0;  // world units per second along x while active
  bool amactive = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  static void Declare(Declaration<MonsterModelScript>& d);

 private:
  Ref<MeshRenderer> MyRenderer;
  std::vector<Ref<MeshRenderer>> Pieces;
};

}  // namespace hadal
