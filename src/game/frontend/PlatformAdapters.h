// The platform adapters: one-purpose components placed in the scenes that fit them to the
// build's flavour (see BuildFlavour.h). Those whose names end in OnAndroid act only in the
// touch flavour, HideIfNotAndroid hides its object in every other, DisableVhsEffect turns the
// camera's tape effect off on touch devices; MimickOpacity works every frame in both. Each acts
// once, on its first frame (ChangeSpriteOnAndroid at creation).
//
// Adapt(touch) is the adapter's whole effect for the flavour given; the callbacks pass the
// build's own, and tests pass either.
#pragma once

#include "platform/SceneObject.h"
#include "platform/render/Texture.h"
#include "platform/render/VhsEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace hadal {

class ChangeContinueTextOnAndroid : public Component {
  HADAL_COMPONENT(ChangeContinueTextOnAndroid)
 public:
  static constexpr const char* TOUCH_TEXT = "TOUCH ANYWHERE TO CONTINUE";
  Ref<TextElement> text;
  void OnFirstFrame() override;
  void Adapt(bool touch);
  static void Declare(Declaration<ChangeContinueTextOnAndroid>& d) {
    d.field("text", &ChangeContinueTextOnAndroid::text);
  }
};

class ChangeSpriteOnAndroid : public Component {
  HADAL_COMPONENT(ChangeSpriteOnAndroid)
 public:
  Ref<Image> img;
  Texture changeTo;
  void OnCreate() override;
  void Adapt(bool touch);
  static void Declare(Declaration<ChangeSpriteOnAndroid>& d) {
    d.field("img", &ChangeSpriteOnAndroid::img).field("changeTo", &ChangeSpriteOnAndroid::changeTo);
  }
};

class HideIfNotAndroid : public Component {
  HADAL_COMPONENT(HideIfNotAndroid)
 public:
  void OnFirstFrame() override;
  void Adapt(bool touch);
  static void Declare(Declaration<HideIfNotAndroid>&) {}
};

class HideOnAndroid : public Component {
  HADAL_COMPONENT(HideOnAndroid)
 public:
  void OnFirstFrame() override;
  void Adapt(bool touch);
  static void Declare(Declaration<HideOnAndroid>&) {}
};

// On a button that quits the program: hidden where the program cannot quit (a browser page).
class HideIfNoQuit : public Component {
  HADAL_COMPONENT(HideIfNoQuit)
 public:
  void OnFirstFrame() override;
  void Adapt(bool canQuit);
  static void Declare(Declaration<HideIfNoQuit>&) {}
};

class LargerFontOnAndroid : public Component {
  HADAL_COMPONENT(LargerFontOnAndroid)
 public:
  Ref<TextElement> text;
  float toSize = 0;
  void OnFirstFrame() override;
  void Adapt(bool touch);
  static void Declare(Declaration<LargerFontOnAndroid>& d) {
    d.field("text", &LargerFontOnAndroid::text).field("toSize", &LargerFontOnAndroid::toSize);
  }
};

class ScaleOnAndroid : public Component {
  HADAL_COMPONENT(ScaleOnAndroid)
 public:
  Vec3 toScale{1, 1, 1};
  void OnFirstFrame() override;
  void Adapt(bool touch);
  static void Declare(Declaration<ScaleOnAndroid>& d) {
    d.field("toScale", &ScaleOnAndroid::toScale);
  }
};

// Does nothing in either flavour: the toolkit's buttons already go back to their normal look
// when the pointer or focus leaves them.
class ResetButtonVisuals : public Component {
  HADAL_COMPONENT(ResetButtonVisuals)
 public:
  static void Declare(Declaration<ResetButtonVisuals>&) {}
};

class MimickOpacity : public Component {
  HADAL_COMPONENT(MimickOpacity)
 public:
  static constexpr float LIT_THRESHOLD = 0.9f;
  static constexpr float DIM_ALPHA = 0.1f;
  Ref<Image> outline;
  Ref<Image> puppet;
  void OnFrame() override;
  static void Declare(Declaration<MimickOpacity>& d) {
    d.field("outline", &MimickOpacity::outline).field("puppet", &MimickOpacity::puppet);
  }
};

class DisableVhsEffect : public Component {
  HADAL_COMPONENT(DisableVhsEffect)
 public:
  Ref<VhsEffect> myVHS;
  void OnFirstFrame() override;
  void Adapt(bool touch);
  static void Declare(Declaration<DisableVhsEffect>& d) {
    d.field("myVHS", &DisableVhsEffect::myVHS);
  }
};

}  // namespace hadal
