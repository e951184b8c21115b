// The game in a real window under Xvfb, an X server without a window manager: F11 asks for
// fullscreen, nobody grants it, and the HUD must still be laid out for the window the player
// really has (the screenshot, taken from what the renderer draws, keeps the window's size and
// the scripted tap on the scroll's button still lands).
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0; }

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto word = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  return {word(16), word(20)};
}

}  // namespace

TEST(WindowTest, AFullscreenRequestNobodyGrantsLeavesTheHudLaidOutForTheRealWindow) {
  if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  const fs::path dir = fs::temp_directory_path() / ("veloria-window-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The server picks a free display itself and writes its number once it is ready, so runs
  // that share the machine never meet on one display.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t server = fork();
  if (server == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  while (poll(&wait, 1, 15000) > 0) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    GTEST_SKIP() << "Xvfb did not start";
  }
  const std::string display = ":" + number;
  {
    std::ofstream script(dir / "walk.script");
    script << "wait 5\nscreenshot " << (dir / "shot.png").string()
           << "\ntap Hud/HudCanvas/Fight\nwait 0.3\nexpect-text Hud/HudCanvas/TopBar/Gold/Value 500\n";
  }
  // The suite runs with the offscreen video driver chosen: this one needs the X server. The
  // software renderer, because a GL driver loaded for the window is unloaded at exit with
  // allocations the leak checker cannot name.
  const std::string env = "DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ";
  const std::string game = env + std::string(VELORIA_BINARY) + " --level Level3 --size 1280 --height 720 --data-dir '" +
                           (dir / "data").string() + "' --script '" + (dir / "walk.script").string() + "' > '" +
                           (dir / "out.txt").string() + "' 2>&1";
  // The key goes to the window through the X server, as a player's would.
  // Bounded waits: a game that never opens its window must not leave this waiting.
  const std::string press = env +
                            "sh -c 'for i in $(seq 50); do w=$(xdotool search --name Veloria 2>/dev/null | head -1); "
                            "[ -n \"$w\" ] && break; sleep 0.2; done; "
                            "[ -n \"$w\" ] && sleep 0.3 && xdotool key --window \"$w\" F11'";
  FILE* keys = popen(press.c_str(), "r");
  const int status = std::system(game.c_str());
  if (keys) pclose(keys);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

  std::ifstream log(dir / "out.txt");
  const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << output;
  ASSERT_TRUE(fs::exists(dir / "shot.png")) << output;
  EXPECT_NE(output.find("fullscreen was not granted"), std::string::npos) << "F11 never reached the game:\n" << output;
  EXPECT_EQ(PngSize(dir / "shot.png"), (std::pair<int, int>{1280, 720})) << output;
  fs::remove_all(dir);
}
