#include "engine/app/Engine.h"

#include <SDL2/SDL_filesystem.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/core/SceneStore.h"
#include "engine/core/WorldControl.h"
#include "engine/input/InputService.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileLog.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/HeadlessApplication.h"
#include "engine/ui/UiService.h"
#include "platform/Random.h"
#include "platform/ui/TextElement.h"

namespace hadal {

std::string DefaultUserDataDir() {
  // No home to save in: "" (the game runs without saving), never the current folder.
  char* p = SDL_GetPrefPath("", "hadal");
  if (!p) return "";
  std::string dir(p);
  SDL_free(p);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

namespace {

// The maker's backend, or the headless one when there is no maker.
template <class T>
std::unique_ptr<T> Make(const BackendMaker<T>& maker, const BackendContext& context,
                        const std::function<std::unique_ptr<T>()>& headless) {
  return maker ? maker(context) : headless();
}

}  // namespace

Engine::Engine(const EngineOptions& options, const EngineBackends& backends) : options_(options) {
  // Only the instance that holds the data folder writes into it: a second one, or a folder
  // that cannot be written, means a run without saving (said once, on screen and in the log).
  folder_ = std::make_unique<DataFolder>(options_.prefsDir);
  const std::string& whyNot = folder_->whyNotSaving();
  const std::string& dir = folder_->dir();
  log_ = std::make_unique<FileLog>(whyNot.empty() ? dir + "/hadal.log" : "", options_.quietLog);
  if (!whyNot.empty())
    log_->Write(LogLevel::Error, "progress and settings will not be saved: " + whyNot);
  // A second instance still reads what the first saved; it only never writes.
  prefs_ = std::make_unique<FilePreferenceStore>(
      folder_->readable() ? dir + "/prefs.json" : "", log_.get(),
      whyNot.empty() ? std::string() : "progress and settings are not saved: " + whyNot);
  random_ = std::make_unique<Random>(options_.seed);
  services_.log = log_.get();
  services_.prefs = prefs_.get();
  services_.random = random_.get();
  services_.assetDir = options_.assetDir;

  // The backends, each once, before the world: no component ever sees one replaced.
  const BackendContext context{log_.get(), options_, folder_->readable() ? dir : std::string(),
                               services_};
  app_ = Make<IApplicationBackend>(backends.app, context,
                                   [] { return std::make_unique<HeadlessApplication>(); });
  input_ = Make<IInputBackend>(backends.input, context, [&] {
    return std::make_unique<InputService>(log_.get(), options_.assetDir, context.dataDir);
  });
  physics_ = Make<IPhysicsBackend>(backends.physics, context,
                                   [&] { return std::make_unique<BulletPhysics>(services_); });
  audio_ = Make<IAudioBackend>(backends.audio, context, [&] {  // never a sound device
    return std::make_unique<NullAudio>(log_.get(), options_.assetDir);
  });
  renderer_ = Make<IRendererBackend>(backends.renderer, context,
                                     [] { return std::make_unique<NullRenderer>(); });
  ui_ = Make<IUiBackend>(backends.ui, context, [] { return std::make_unique<UiService>(); });
  // One object per service, seen two ways: game code by the platform interface, the engine by
  // the backend interface.
  backends_ = {app_.get(), input_.get(), physics_.get(), audio_.get(), renderer_.get(), ui_.get()};
  services_.app = app_.get();
  services_.input = input_.get();
  services_.physics = physics_.get();
  services_.audio = audio_.get();
  services_.renderer = renderer_.get();
  services_.ui = ui_.get();

  world_ = std::make_unique<World>(services_, backends_);
  for (const auto& extra : options_.extraSceneDirs) world_->scenes().AddSceneDir(extra);
}

// A line at the foot of the screen for the whole run, above every scene's own canvases.
void Engine::ShowSavingOff(const std::string& why) {
  if (!world_->scenes().HasTemplate("SavingOffNotice")) return;
  try {
    SceneObject& notice = world_->Instantiate(TemplateRef{"SavingOffNotice"});
    world_->DontDestroyOnLoad(notice);
    if (auto* text = notice.GetComponentInChildrenIncludingInactive<TextElement>())
      text->text = "Progress and settings will not be saved: " + why + ".";
  } catch (const std::exception& e) {
    log_->Write(LogLevel::Error, std::string("the saving notice cannot be shown: ") + e.what());
  }
}

// The folder's reason first: a store in a folder that cannot be written says the same thing
// at greater length.
const std::string& Engine::whyNotSaving() const {
  return folder_->whyNotSaving().empty() ? prefs_->whyNotSaving() : folder_->whyNotSaving();
}

Diagnostics Engine::diagnostics() const {
  return {dynamic_cast<IScriptedInput*>(input_.get()), log_.get(),
          dynamic_cast<IRenderDiagnostics*>(renderer_.get()),
          dynamic_cast<IAudioDiagnostics*>(audio_.get())};
}

Engine::~Engine() {
  world_.reset();  // components may still call services while they are destroyed
}

void Engine::RunFrame(float realSeconds) {
  // The notice is placed on the first frame, once a scene is open.
  if (!savingNoticeShown_) {
    savingNoticeShown_ = true;
    if (!whyNotSaving().empty()) ShowSavingOff(whyNotSaving());
  }
  WorldControl(*world_).RunFrame(realSeconds);
  // An interruption is the next frame's to answer: one that no scene took (the menu has no
  // pause) must not pause a dive started later.
  if (app_) app_->TakeInterruption();
  if (audio_) audio_->Update(world_->time().unscaledDeltaTime());  // sound runs in real time
  if (renderer_) renderer_->Render(*world_);                       // the frame's last step
}

}  // namespace hadal
