// The scripted player's screenshot and world-to-screen functions.
#include "app/script/ScriptRenderHooks.h"

#include "app/script/ScriptPlayer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace veloria::app {

// Both lambdas hold references, so the device and render system must outlive the player's use of
// them; view() is asked anew on each call, so a tap follows the current camera.
void ConnectScriptPlayer(ScriptPlayer& player, engine::RenderDevice& device, engine::RenderSystem& render) {
  player.SetScreenshotFunction(
      [&device](const std::string& path, std::string* error) { return device.SaveScreenshot(path, error); });
  player.SetWorldToScreen([&render](engine::Vec2 world) { return render.view().WorldToScreen(world); });
}

}  // namespace veloria::app
