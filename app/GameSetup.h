// What the program sets up around the loop: the store, texts, sound, the game's templates and
// scenes, and the per-frame hooks of the scripted player.
#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class World;
class RenderSystem;
class RenderDevice;
}  // namespace engine

namespace veloria::app {

struct FrameResult {
  bool exit = false;
  int exitCode = 0;
};

// The store in the data folder (unless `openStore` is false: the replay keeps its own), the
// term table and the language. False with a message when the game cannot run (content missing
// or invalid).
bool SetUpServices(const Options& options, std::string& error, bool openStore = true);
// Writes what is still pending. Empty when every change is kept; otherwise the sentence that
// tells the player the progress of this run was not saved, and why.
std::string TearDownServices();
// A message the player must see: on stderr, and in a window's message box when there is one.
void TellPlayer(const std::string& message, bool window);

// Registers the game's templates and scenes and the interface and sound systems of the world.
bool SetUpWorld(engine::World& world, engine::RenderSystem& render, const Options& options, std::string& error);
std::string StartScene(const Options& options);
// --level and --scene name something registered; false with a message that lists the known
// names otherwise (the program then exits with code 2).
bool CheckStartNames(const Options& options, std::string& error);

// Around each frame: the scripted player injects input before the world's frame and takes
// its screenshots after the render.
// Input and the interface measure the device's pixels; the scripted player's screenshots
// come from it.
void AttachDevice(engine::RenderDevice& device, engine::RenderSystem& render);
FrameResult BeforeFrame(engine::World& world);
FrameResult AfterRender(engine::World& world, engine::RenderDevice& device);
// A scripted run: which headless frames are drawn, and which only collected (posed and laid
// out as if drawn, not rasterised).
enum class ScriptedDrawing { NONE, COLLECT, DRAW };
ScriptedDrawing ScriptedFrameDrawing(engine::World& world);

}  // namespace veloria::app
