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
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"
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

Engine::Engine(const EngineOptions& options) : options_(options) {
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
  SetApplication(std::make_unique<HeadlessApplication>());
  SetInput(std::make_unique<InputService>(log_.get(), options_.assetDir,
                                          folder_->readable() ? dir : std::string()));
  SetPhysics(std::make_unique<BulletPhysics>(services_));
  SetAudio(std::make_unique<NullAudio>(log_.get(), options_.assetDir));  // never a sound device
  SetRenderer(std::make_unique<NullRenderer>());
  SetUi(std::make_unique<UiService>());
  world_ = std::make_unique<World>(services_);
  for (const auto& extra : options_.extraSceneDirs) world_->scenes().AddSceneDir(extra);
}

// A line at the foot of the screen for the whole run, above every scene's own canvases.
void Engine::ShowSavingOff(const std::string& why) {
  if (!world_->scenes().HasTemplate("SavingOffNotice")) return;
  try {
    SceneObject& notice = world_->Instantiate(TemplateRef{"SavingOffNotice"});
    world_->DontDestroyOnLoad(notice);
    if (auto* text = notice.GetComponentInChildren<TextElement>(true))
      text->text = "Progress and settings will not be saved: " + why + ".";
  } catch (const std::exception& e) {
    log_->Write(LogLevel::Error, std::string("the saving notice cannot be shown: ") + e.what());
  }
}

const std::string& Engine::whyNotSaving() const {
  return folder_->whyNotSaving();
}

void Engine::RefuseUnderLiveComponents(const char* backend) const {
  // A component may keep a service for its whole life; replacing one under it would leave it
  // talking to a dead backend.
  if (world_ && !world_->objects().empty())
    throw std::logic_error(std::string("the ") + backend +
                           " backend is set before the first scene opens, not under it");
}

Diagnostics Engine::diagnostics() const {
  return {dynamic_cast<IScriptedInput*>(input_.get()), log_.get(),
          dynamic_cast<IRenderDiagnostics*>(renderer_.get()),
          dynamic_cast<IAudioDiagnostics*>(audio_.get())};
}

Engine::~Engine() {
  world_.reset();  // components may still call services while they are destroyed
}

void Engine::SetApplication(std::unique_ptr<IApplication> app) {
  RefuseUnderLiveComponents("application");
  app_ = std::move(app);
  services_.app = app_.get();
}
void Engine::SetInput(std::unique_ptr<IInput> input) {
  RefuseUnderLiveComponents("input");
  input_ = std::move(input);
  services_.input = input_.get();
}
void Engine::SetPhysics(std::unique_ptr<IPhysics> physics) {
  RefuseUnderLiveComponents("physics");
  physics_ = std::move(physics);
  services_.physics = physics_.get();
}
void Engine::SetAudio(std::unique_ptr<IAudio> audio) {
  RefuseUnderLiveComponents("audio");
  audio_ = std::move(audio);
  services_.audio = audio_.get();
}
void Engine::SetRenderer(std::unique_ptr<IRenderer> renderer) {
  RefuseUnderLiveComponents("renderer");
  renderer_ = std::move(renderer);
  services_.renderer = renderer_.get();
}
void Engine::SetUi(std::unique_ptr<IUi> ui) {
  RefuseUnderLiveComponents("ui");
  ui_ = std::move(ui);
  services_.ui = ui_.get();
}

void Engine::RunFrame(float realSeconds) {
  // The notice is placed on the first frame, once the backends are final and a scene is open.
  if (!savingNoticeShown_) {
    savingNoticeShown_ = true;
    if (!folder_->whyNotSaving().empty()) ShowSavingOff(folder_->whyNotSaving());
  }
  WorldControl(*world_).RunFrame(realSeconds);
  if (audio_) audio_->Update(world_->time().unscaledDeltaTime());  // sound runs in real time
  if (renderer_) renderer_->Render(*world_);                       // the frame's last step
}

}  // namespace hadal
