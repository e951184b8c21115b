// The window the program opens: the stored settings (fullscreen, window size) unless the
// command line names a size or fullscreen, and the settings panel's later changes carried
// out on the open window.
#pragma once

#include "app/Options.h"
#include "engine/render/RenderDevice.h"

namespace veloria::app {

engine::RenderDeviceDef DisplayDef(const Options& options);
void ConnectDisplaySettings(engine::RenderDevice& device);
void DisconnectDisplaySettings();

}  // namespace veloria::app
