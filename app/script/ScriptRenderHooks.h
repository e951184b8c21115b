// Gives the scripted player the app's eyes: screenshots from the render device and world taps
// through the render system's view of the main camera.
#pragma once

namespace engine {
class RenderDevice;
class RenderSystem;
}  // namespace engine

namespace veloria::app {

class ScriptPlayer;

void ConnectScriptPlayer(ScriptPlayer& player, engine::RenderDevice& device, engine::RenderSystem& render);

}  // namespace veloria::app
