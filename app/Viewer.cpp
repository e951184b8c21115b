/*
 * Opens a small world with one large figure that the keys control and a fixed row of posed figures
 * behind the same camera. ViewerState is the shared link: the key handling changes its indices and
 * switches, ShowCurrent applies them to the figure, and the text overlay reads them at draw time.
 * RunViewer wraps the whole session to turn content errors into an exit code. In a window the loop
 * runs on real time until it is closed; headless it takes fixed steps and draws just the last
 * frame.
 */
#include "app/Viewer.h"

#include "engine/core/ContentFile.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundTool.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"

namespace veloria::app {
namespace {

// Drawn on screen as it stands, so a change to the key checks in ViewContent has to be repeated
// here by hand.
constexpr const char* HELP =
    "Left/Right animation   Up/Down skin   T team   L loop   S slow motion   Space restart\n"
    "N/P next/previous sound   Enter play sound   Escape quit";

// Declared outside the world's scope in ViewContent, because the overlay callback holds a
// reference to it for as long as the render system lives.
struct ViewerState {
  std::shared_ptr<const engine::SkeletonData> data;
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::string> sounds;
  // Positions in the lists above. The lists may be empty, so check that before indexing with them.
  int animation = 0, skin = 0, sound = 0;
  bool enemy = false, loop = true, slow = false;
  // Not owned: this and the gallery entries point at components on the world's objects and are
  // valid only while the world lives.
  engine::SkeletonAnimation* figure = nullptr;
  std::vector<engine::SkeletonAnimation*> gallery;
};

const engine::Palette* TeamPalette(bool enemy) {
  return engine::SkeletonLibrary::Global().FindPalette(enemy ? "enemy" : "player");
}

// Applies the whole state at once and starts the animation again from its beginning, which is why
// it runs on a change and not in every frame.
void ShowCurrent(ViewerState& v) {
  if (!v.figure) return;
  engine::Skeleton& skeleton = v.figure->skeleton();
  std::string skin = v.skins.empty() ? "default" : v.skins[v.skin];
  // Not each skin needs an enemy variant: "Archer" becomes "ArcherEnemy" only if the data has it.
  // Otherwise the plain skin stays and the palette alone shows the team.
  if (v.enemy && v.data->FindSkin(skin + "Enemy")) skin += "Enemy";
  skeleton.SetSkin(skin);
  // Clears what the previous animation left on the bones and slots before the new one starts.
  skeleton.SetToSetupPose();
  v.figure->SetPalette(TeamPalette(v.enemy));
  if (!v.animations.empty()) v.figure->state().SetAnimation(0, v.animations[v.animation], v.loop);
  v.figure->state().timeScale = v.slow ? 0.2f : 1.0f;
}

// A row of figures in several animations and phases, both teams, mirrored for the enemy and
// scaled the way depth scales them on the battlefield.
void BuildGallery(engine::World& world, ViewerState& v) {
  static const char* poses[][2] = {{"Bladekin", "Run"},       {"Archer", "Fletchan-Hold"}, {"Miner", "Mine"},
                                   {"Hoplan", "Block"},       {"Hexmar", "Cast-Stun"},     {"Bladekin", "Attack1"},
                                   {"Archer", "Death-Headshot"}, {"Hoplan", "Cheering"},   {"Miner", "Run-Gold"},
                                   {"Bladekin", "Death1"}};
  const int n = static_cast<int>(std::size(poses));
  for (int i = 0; i < n; ++i) {
    // With ten poses, 0 to 4 are the player's side and 5 to 9 the enemy's.
    bool enemy = i >= n / 2;
    engine::SceneObject& o = world.CreateObject(std::string("Gallery") + std::to_string(i));
    float depth = (i % 5) / 4.0f;  // far to near within each team
    // Depth 0 gives 0.95 * 0.76 = 0.722 and depth 1 gives 0.95 * 1.14 = 1.083.
    float scale = 0.95f * (0.76f + (1.14f - 0.76f) * depth);
    // The row is centred: x runs from -8.1 for the first figure to -8.1 + 9 * 1.8 = 8.1 for the
    // last. Nearer figures also stand lower and closer to the camera.
    o.SetLocalPosition({-8.1f + i * 1.8f, -3.3f - depth * 1.2f, -depth});
    // A negative x scale mirrors the enemy so that the two halves face opposite ways.
    o.SetLocalScale(engine::Vec3{enemy ? -scale : scale, scale, 1});
    auto& figure = engine::SkeletonAnimation::AddTo(o, v.data, TeamPalette(enemy));
    std::string skin = std::string(poses[i][0]) + (enemy ? "Enemy" : "");
    if (!v.data->FindSkin(skin)) skin = poses[i][0];
    figure.skeleton().SetSkin(skin);
    figure.state().SetAnimation(0, poses[i][1], true);
    figure.Advance(0.13f * i);  // different phases
    v.gallery.push_back(&figure);
  }
}

}  // namespace

namespace {
// One viewing session, from opening the window to closing it. Returns 0, or 1 when set-up or the
// final screenshot fails; a ContentError passes through to RunViewer.
int ViewContent(const Options& options) {
  int exitCode = 0;
  engine::Log::SetEcho(true);
  std::string error;
  engine::RenderDeviceDef def;
  def.headless = options.headless;
  def.width = options.width;
  def.height = options.height;
  def.title = "Veloria content viewer";
  engine::RenderDevice device;
  if (!device.Open(def, &error)) {
    std::fprintf(stderr, "veloria viewer: %s\n", error.c_str());
    return 1;
  }
  engine::Renderer renderer(device.renderer());
  if (!renderer.InitText(&error)) {
    std::fprintf(stderr, "veloria viewer: %s\n", error.c_str());
    return 1;
  }
  if (options.headless)
    engine::AudioDevice::Instance().UseSilent();
  else
    engine::AudioDevice::Instance().OpenSdl();

  ViewerState v;
  v.skin = 1;  // the first soldier skin rather than the bare default
  {
    // The world has its own scope so that its objects are destroyed before the audio device is
    // reset below.
    auto world = std::make_unique<engine::World>();
    auto& render = world->AddSystem<engine::RenderSystem>(*world, renderer, &device);
    engine::SoundManager::Init();
    for (const auto& listing : engine::ListSounds()) v.sounds.push_back(listing.key);

    v.data = engine::SkeletonLibrary::Global().Get("humanoid", &error);
    if (!v.data) {
      std::fprintf(stderr, "veloria viewer: %s\n", error.c_str());
      return 1;
    }
    for (const auto& a : v.data->animations) v.animations.push_back(a->name());
    // Enemy variants stay out of the list because the T key reaches them through ShowCurrent.
    for (const auto& s : v.data->skins)
      if (s->name().find("Enemy") == std::string::npos) v.skins.push_back(s->name());

    engine::SceneObject& cameraObject = world->CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    camera.background = {0.42f, 0.62f, 0.78f, 1};
    cameraObject.SetLocalPosition({0, 0, -10});

    engine::SceneObject& ground = world->CreateObject("Ground");
    auto& groundShape = ground.AddComponent<engine::ShapeRenderer>();
    groundShape.shapes.Gradient({-30, -6}, {30, -2.5f}, {0.45f, 0.62f, 0.3f, 1}, {0.3f, 0.45f, 0.2f, 1});
    groundShape.sortingOrder = -100;

    engine::SceneObject& main = world->CreateObject("Figure");
    main.SetLocalPosition({0, -2.4f, 2});
    main.SetLocalScale(2.6f);
    v.figure = &engine::SkeletonAnimation::AddTo(main, v.data, TeamPalette(false));
    // The figure must be set before ShowCurrent, which does nothing while it is null.
    BuildGallery(*world, v);
    ShowCurrent(v);

    // Captures the state by reference, so the line shows the current choice in each drawn frame
    // without being updated by the key code.
    render.AddSubmitter([&v, &device](engine::DrawList& list, const engine::Camera2D&) {
      engine::TextStyle style;
      style.size = 22;
      style.outline = 2;
      std::string line = "animation: " + (v.animations.empty() ? "-" : v.animations[v.animation]) +
                         "   skin: " + (v.skins.empty() ? "-" : v.skins[v.skin]) + (v.enemy ? " (enemy)" : "") +
                         (v.loop ? "   loop" : "   once") + (v.slow ? "   slow" : "") +
                         "   sound: " + (v.sounds.empty() ? "-" : v.sounds[v.sound]);
      list.AddText(line, {16, 12}, style, engine::SortingLayers::Id("UI"), 0, 0, engine::DrawSpace::SCREEN);
      style.size = 16;
      style.color = {1, 1, 1, 0.85f};
      list.AddText(HELP, {16, 44}, style, engine::SortingLayers::Id("UI"), 0, 0, engine::DrawSpace::SCREEN);
      (void)device;
    });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    while (running) {
      // Headless frames are a fixed 1/60 s, so a run does not depend on the speed of the machine.
      double dt = 1.0 / 60;
      if (!options.headless) {
        auto now = Clock::now();
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
      }
      engine::Input::BeginFrame(static_cast<float>(dt));
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        engine::Input::HandleEvent(e);
      }
      // At least 1, so the modulo below is defined for an empty list. Adding count - 1 steps back
      // without going negative: from 0 in a list of 5, (0 + 4) % 5 = 4.
      auto count = [](const std::vector<std::string>& list) { return std::max<int>(1, static_cast<int>(list.size())); };
      // Stays true if one key of the chain matched. Space has an empty branch for that reason:
      // nothing changes, but ShowCurrent restarts the animation. The chain handles one such key
      // per frame, the first that matches.
      bool changed = true;
      if (engine::Input::GetKeyDown("Escape")) running = false;
      if (engine::Input::GetKeyDown("Right")) v.animation = (v.animation + 1) % count(v.animations);
      else if (engine::Input::GetKeyDown("Left")) v.animation = (v.animation + count(v.animations) - 1) % count(v.animations);
      else if (engine::Input::GetKeyDown("Up")) v.skin = (v.skin + 1) % count(v.skins);
      else if (engine::Input::GetKeyDown("Down")) v.skin = (v.skin + count(v.skins) - 1) % count(v.skins);
      else if (engine::Input::GetKeyDown("T")) v.enemy = !v.enemy;
      else if (engine::Input::GetKeyDown("L")) v.loop = !v.loop;
      else if (engine::Input::GetKeyDown("S")) v.slow = !v.slow;
      else if (engine::Input::GetKeyDown("Space")) {}
      else changed = false;
      if (changed) ShowCurrent(v);
      // Outside the chain above, so browsing sounds does not restart the animation.
      if (engine::Input::GetKeyDown("N")) v.sound = (v.sound + 1) % count(v.sounds);
      if (engine::Input::GetKeyDown("P")) v.sound = (v.sound + count(v.sounds) - 1) % count(v.sounds);
      if (engine::Input::GetKeyDown("Return") && !v.sounds.empty())
        engine::SoundManager::PlayRandomSound(v.sounds[v.sound], cameraObject.position(), 1, false, 0,
                                              engine::SoundManager::UI);

      world->Frame(dt);
      // True on the final headless frame; it hides the clock's `last` in this scope. The tolerance
      // absorbs rounding in the summed steps, so 10 seconds end after 600 frames and not 601.
      bool last = options.headless && world->clock().unscaledTime() + 1e-9 >= options.seconds;
      if (!options.headless || last) {
        device.BeginFrame();
        render.RenderFrame();
        // Taken before Present, while the frame just rendered is still the one to read. A windowed
        // run never gets here, since `last` needs headless.
        if (last && !options.screenshot.empty() && !device.SaveScreenshot(options.screenshot, &error)) {
          std::fprintf(stderr, "veloria viewer: screenshot failed: %s\n", error.c_str());
          exitCode = 1;
        }
        device.Present();
      }
      if (last) break;
    }
  }
  engine::AudioDevice::Instance().Reset();
  return exitCode;
}
}  // namespace

int RunViewer(const Options& options) {
  // Content is read lazily here (skeletons, sounds): a bad file is a message, not an abort.
  try {
    return ViewContent(options);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "veloria viewer: %s\n", e.what());
    // The exception left ViewContent before its own Reset. Its world is already destroyed by the
    // unwinding, so the order is the same as on a normal exit.
    engine::AudioDevice::Instance().Reset();
    return 1;
  }
}

}  // namespace veloria::app
