#include "app/Run.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/DisplaySetup.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/controls/Replay.h"
#include "game/progress/DisplaySettings.h"
#include "game/screens/LoadingScreen.h"

namespace veloria::app {
namespace {

// Screenshots every N seconds of game time into a folder, numbered in order.
class ScreenshotSchedule {
 public:
  ScreenshotSchedule(double every, std::string dir) : every_(every), dir_(std::move(dir)) {
    std::error_code ec;  // the folder was made when the options were read
    if (every_ > 0) std::filesystem::create_directories(dir_, ec);
  }
  bool Due(double gameTime) const { return every_ > 0 && gameTime + 1e-9 >= next_; }
  std::string NextPath() {
    char name[64];
    std::snprintf(name, sizeof name, "shot_%04d.png", count_++);
    next_ += every_;
    return (std::filesystem::path(dir_) / name).string();
  }

 private:
  double every_;
  std::string dir_;
  double next_ = 0;
  int count_ = 0;
};

bool HandleWindowKeys(const SDL_Event& e, engine::RenderDevice& device) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT);
  if (e.key.keysym.sym == SDLK_F11 || altEnter) {
    // Remembered like the settings panel's switch.
    DisplaySettings::SetFullscreen(!device.fullscreen());
    return true;
  }
  return false;
}

}  // namespace

int Run(const Options& options) {
  engine::Log::SetEcho(true);
  uint64_t seed = options.seed ? *options.seed : engine::ClockSeed();
  engine::Random::Engine().Seed(seed);

  std::string error;
  if (!SetUpServices(options, error)) {
    std::fprintf(stderr, "veloria: %s\n", error.c_str());
    return 1;
  }

  engine::RenderDeviceDef def = DisplayDef(options);
  engine::RenderDevice device;
  if (!device.Open(def, &error)) {
    std::fprintf(stderr, "veloria: cannot open the display: %s\n", error.c_str());
    return 1;
  }
  ConnectDisplaySettings(device);
  const std::string savesOff = engine::Store::Instance().SavesOffReason();
  if (!savesOff.empty()) TellPlayer("progress will not be saved in this run: " + savesOff, !options.headless);
  engine::Renderer renderer(device.renderer());
  if (!renderer.InitText(&error)) {
    std::fprintf(stderr, "veloria: %s\n", error.c_str());
    return 1;
  }

  auto worldOwner = std::make_unique<engine::World>();
  engine::World& world = *worldOwner;
  world.AddSystem<engine::PhysicsWorld>();
  auto& render = world.AddSystem<engine::RenderSystem>(world, renderer, &device);
  if (!SetUpWorld(world, render, options, error)) {
    std::fprintf(stderr, "veloria: %s\n", error.c_str());
    return 1;
  }
  if (!CheckStartNames(options, error)) {
    std::fprintf(stderr, "veloria: %s\n", error.c_str());
    return 2;
  }
  AttachDevice(device, render);
  const std::string startScene = StartScene(options);
  // A tournament round comes in through the loading overlay, as from the ladder: the overlay
  // sets the battle's clock running once the scene is in.
  if (options.tournamentRound > 0 && startScene == "Game")
    LoadingScreen::LoadLevel(startScene, true, 0.5f);
  else
    world.LoadScene(startScene);

  ScreenshotSchedule schedule(options.screenshotEvery, options.screenshotDir);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const double frame = 1.0 / 60.0;
  bool running = true;
  int exitCode = 0;

  while (running) {
    double dt = frame;
    if (!options.headless) {
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    dt = Replay::FrameTime(dt);  // whole microseconds, so that a recording repeats bit for bit
    engine::Input::BeginFrame(static_cast<float>(dt));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (HandleWindowKeys(e, device)) continue;
      engine::Input::HandleEvent(e);
    }
    // The window may have been resized, or a fullscreen request answered (or not): lay out for
    // the size it really has this frame.
    device.RefreshSize();
    engine::Screen::SetSize(device.width(), device.height());
    FrameResult pre = BeforeFrame(world);
    if (pre.exit) {
      exitCode = pre.exitCode;
      break;
    }
    world.Frame(dt);

    // Headless frames are 1/60 s of simulated time each, whether or not the game clock runs
    // (a battle waits behind its start scroll with the clock stopped). A script decides when
    // it ends; otherwise a headless run stops after --seconds of that time.
    double simulated = world.clock().unscaledTime();
    bool timeUp = options.headless && options.script.empty() && simulated + 1e-9 >= options.seconds;
    bool shotDue = schedule.Due(simulated);
    bool lastShot = timeUp && !options.screenshot.empty();
    const ScriptedDrawing scripted = ScriptedFrameDrawing(world);
    if (!options.headless || shotDue || lastShot || scripted == ScriptedDrawing::DRAW) {
      device.BeginFrame();
      render.RenderFrame();
      if (shotDue) device.SaveScreenshot(schedule.NextPath());
      if (lastShot && !device.SaveScreenshot(options.screenshot, &error)) {
        std::fprintf(stderr, "veloria: screenshot failed: %s\n", error.c_str());
        exitCode = 1;
      }
      FrameResult post = AfterRender(world, device);
      if (post.exit) {
        exitCode = post.exitCode;
        break;
      }
      device.Present();
    } else if (scripted == ScriptedDrawing::COLLECT) {
      render.Collect();
    }
    if (timeUp) break;
    if (!options.headless && !device.vsync()) {
      auto spent = std::chrono::duration<double>(Clock::now() - last).count();
      if (spent < frame) std::this_thread::sleep_for(std::chrono::duration<double>(frame - spent));
    }
  }

  if (options.headless)
    std::printf("veloria: scene %s, %.2f s of game time in %.2f s simulated, %llu frames, %llu physics steps, seed %llu\n",
                world.activeSceneName().c_str(), world.clock().time(), world.clock().unscaledTime(),
                static_cast<unsigned long long>(world.clock().frameCount()),
                static_cast<unsigned long long>(world.clock().physicsStepCount()),
                static_cast<unsigned long long>(seed));
  Replay::StopRecording();
  DisconnectDisplaySettings();
  worldOwner.reset();  // every object's destroy hook runs before the services go
  const std::string lost = TearDownServices();
  if (!lost.empty()) {
    TellPlayer(lost, !options.headless);
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace veloria::app
