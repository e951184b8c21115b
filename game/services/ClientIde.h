// What the game and its host application say to each other: the host's method names, the
// store channels and platforms a host can report, and the channel configuration record.
#pragma once

#include <optional>
#include <string>

#include "engine/store/JsonConventions.h"

namespace veloria {

// The host activity's method names, exactly as the host declares them.
struct ClientIde {
  static inline const std::string Interstitial = "ADInterstitial";
  static inline const std::string Video = "ADShowVideo";
  static inline const std::string NativeNt = "ADShowNativeNt";
  static inline const std::string Native = "ADShowNative";
  static inline const std::string iconNative = "showIconNavtive";
  static inline const std::string HideNative = "ADHideNative";
  static inline const std::string Quit = "ADShowQuit";
  static inline const std::string MoreExciting = "ADShowMoreExciting";
  static inline const std::string Yscl = "YinSiZhengCe";
  static inline const std::string Alert = "ADShowAlert";
  static inline const std::string Toast = "ADShowTost";
  static inline const std::string TestNative = "TestADShowNative";
  static inline const std::string TestInterstitial = "TestADInterstitial";
  static inline const std::string TestVideo = "TestADShowVideo";
  static inline const std::string Ready = "onReady";
  static inline const std::string ChannelInfo = "onChannelInfo";
  static inline const std::string Logout = "onLogout";
};

enum class Channel {
  Null, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo, vivo_rpk, vivo_o_rpk, oppo_rpk,
  oppo_o_rpk, xiaomi_rpk, xiaomi_o_rpk, huawei_rpk, huawei_o_rpk, wx, other,
};
// `Ohter` is the name the host sends.
enum class Platform { Android, Ios, WebGL, Rpk, Ohter, Pc, Null };

const engine::json::EnumNames<Channel>& ChannelNames();
const engine::json::EnumNames<Platform>& PlatformNames();

// The channel configuration handed to whoever asked for it.
class ChannelObj {
 public:
  ChannelObj() = default;
  ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames, bool ysclBtn, bool showMail,
             bool showAdIcon, bool showLogout)
      : initChannel_(initChannel), mail_(std::move(mail)), moreGames_(moreGames), ysclBtn_(ysclBtn),
        showMail_(showMail), showAdIcon_(showAdIcon), showLogout_(showLogout), platform_(platform) {}

  Channel initChannel() const { return initChannel_; }
  void setInitChannel(Channel v) { initChannel_ = v; }
  const std::string& mail() const { return mail_; }
  void setMail(std::string v) { mail_ = std::move(v); }
  bool moreGames() const { return moreGames_; }
  void setMoreGames(bool v) { moreGames_ = v; }
  bool ysclBtn() const { return ysclBtn_; }
  void setYsclBtn(bool v) { ysclBtn_ = v; }
  bool showMail() const { return showMail_; }
  void setShowMail(bool v) { showMail_ = v; }
  bool showAdIcon() const { return showAdIcon_; }
  void setShowAdIcon(bool v) { showAdIcon_ = v; }
  bool showLogout() const { return showLogout_; }
  void setShowLogout(bool v) { showLogout_ = v; }
  Platform platform() const { return platform_; }
  void setPlatform(Platform v) { platform_ = v; }

  bool operator==(const ChannelObj&) const = default;

 private:
  Channel initChannel_ = Channel::Null;
  std::string mail_;
  bool moreGames_ = false, ysclBtn_ = false, showMail_ = false, showAdIcon_ = false, showLogout_ = false;
  Platform platform_ = Platform::Null;
};

// Reads a channel message. Text that is not a JSON object reads as an empty answer (nullopt);
// an absent key gives its default; a wrongly typed key or an unknown channel or platform
// name gives its default with a log line.
std::optional<ChannelObj> ParseChannelInfo(const std::string& info);

}  // namespace veloria
