/*
 * Builds the window's definition from the command line and the stored settings, then links later
 * settings changes to the open device through one shared hook, DisplaySettings::apply.
 */
#include "app/DisplaySetup.h"

#include <string>

#include "engine/core/Log.h"
#include "game/progress/DisplaySettings.h"

namespace veloria::app {
namespace {

void Report(bool fullscreen, int width, int height) {
  engine::Log::Info("display: " + std::to_string(width) + " x " + std::to_string(height) +
                    (fullscreen ? ", fullscreen" : ", windowed"));
}

}  // namespace

// The stored values are loaded before they are read below. The command line can turn fullscreen on
// but not off.
engine::RenderDeviceDef DisplayDef(const Options& options) {
  DisplaySettings::Load();
  engine::RenderDeviceDef def;
  def.headless = options.headless;
  def.width = options.sizeGiven ? options.width : DisplaySettings::size.width;
  def.height = options.sizeGiven ? options.height : DisplaySettings::size.height;
  def.fullscreen = options.fullscreen || DisplaySettings::fullscreen;
  return def;
}

void ConnectDisplaySettings(engine::RenderDevice& device) {
  // What the window is, read back from it (not what was asked for).
  Report(device.fullscreen(), device.width(), device.height());
  // The hook holds the device by reference, so it must be disconnected before the device is
  // destroyed.
  DisplaySettings::apply = [&device](bool fullscreen, int width, int height) {
    device.SetFullscreen(fullscreen);
    // A size is applied only after fullscreen is left.
    if (!fullscreen) device.SetWindowSize(width, height);
    Report(device.fullscreen(), width, height);
  };
}

void DisconnectDisplaySettings() { DisplaySettings::apply = nullptr; }

}  // namespace veloria::app
