/*
 * Steps the world through a recorded battle: the loaded recording gives each frame its time step
 * and input, and the final state is checked against it. The recording also overrides the screen
 * size and language of the command line. Services, store, display, renderer and world are set up
 * in that order, and the world is gone before the services are torn down.
 */
#include "app/ReplayRunner.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/controls/Replay.h"

namespace veloria::app {

// Returns 0 when the state matches or the window was closed early, 1 when loading, set-up or the
// screenshot fails, and 3 when Verify reports a mismatch.
int RunReplay(const Options& options) {
  engine::Log::SetEcho(true);
  engine::Log::SetEchoInfo(false);
  ReplayPlayer player;
  std::string error;
  if (!player.Load(options.replayFile, &error)) {
    std::fprintf(stderr, "veloria replay: %s\n", error.c_str());
    return 1;
  }
  Options run = options;
  run.width = player.data().screenWidth;
  run.height = player.data().screenHeight;
  run.language = player.data().language == "zh" ? "zh" : "en";
  if (!SetUpServices(run, error, false)) {
    std::fprintf(stderr, "veloria replay: %s\n", error.c_str());
    return 1;
  }
  // The replay carries the campaign progress it was fought with; the saved one is left alone
  // (and not even opened, so a game running on the same folder is not disturbed).
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());

  engine::RenderDeviceDef def;
  def.headless = options.headless;
  def.width = run.width;
  def.height = run.height;
  // A resize would break the match with the recorded screen size.
  def.resizable = false;
  engine::RenderDevice device;
  if (!device.Open(def, &error)) {
    std::fprintf(stderr, "veloria replay: cannot open the display: %s\n", error.c_str());
    return 1;
  }
  engine::Renderer renderer(device.renderer());
  if (!renderer.InitText(&error)) {
    std::fprintf(stderr, "veloria replay: %s\n", error.c_str());
    return 1;
  }
  int exitCode = 0;
  {
    // The inner scope destroys the world before TearDownServices runs below.
    auto world = std::make_unique<engine::World>();
    world->AddSystem<engine::PhysicsWorld>();
    auto& render = world->AddSystem<engine::RenderSystem>(*world, renderer, &device);
    if (!SetUpWorld(*world, render, run, error)) {
      std::fprintf(stderr, "veloria replay: %s\n", error.c_str());
      return 1;
    }
    AttachDevice(device, render);
    player.Install();
    world->LoadScene("Game");
    bool quit = false;
    while (!quit && !player.Finished()) {
      // The step comes from the recording and not from a clock, so drawing speed has no effect on
      // the simulation.
      double dt = player.NextFrameTime();
      engine::Input::BeginFrame(static_cast<float>(dt));
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) quit = true;  // the recorded input is the only input
      // Goes between BeginFrame and Frame, so the world sees the recorded input in the frame it
      // belongs to.
      player.InjectFrame();
      world->Frame(dt);
      if (!options.headless) {
        device.BeginFrame();
        render.RenderFrame();
        device.Present();
      }
    }
    bool shotFailed = false;
    if (!options.screenshot.empty()) {
      // Headless frames are never drawn in the loop, so the picture is rendered here first.
      device.BeginFrame();
      render.RenderFrame();
      if (!device.SaveScreenshot(options.screenshot, &error)) {
        std::fprintf(stderr, "veloria replay: screenshot failed: %s\n", error.c_str());
        shotFailed = true;
      }
    }
    std::string message;
    bool ok = player.Verify(&message);
    std::printf("veloria replay: %s\n", message.c_str());
    // An early close skips the verdict, and a mismatch (3) outranks a failed screenshot (1).
    exitCode = quit ? 0 : (ok ? (shotFailed ? 1 : 0) : 3);
    player.Uninstall();
  }
  TearDownServices();
  return exitCode;
}

}  // namespace veloria::app
