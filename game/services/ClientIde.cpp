/*
 * Turns the host's channel text into a ChannelObj. Two name tables pair the enum values with the
 * exact words used in the message. The parser starts from defaults for every field, so a short
 * message does not inherit earlier values.
 */
#include "game/services/ClientIde.h"

namespace veloria {

namespace json = engine::json;

const json::EnumNames<Channel>& ChannelNames() {
  static const json::EnumNames<Channel> names(
      "Channel", {{Channel::Null, "Null"},           {Channel::vivo, "vivo"},
                  {Channel::huawei, "huawei"},       {Channel::huawei_o, "huawei_o"},
                  {Channel::huawei_blank, "huawei_blank"}, {Channel::test, "test"},
                  {Channel::xiaomi, "xiaomi"},       {Channel::oppo, "oppo"},
                  {Channel::vivo_rpk, "vivo_rpk"},   {Channel::vivo_o_rpk, "vivo_o_rpk"},
                  {Channel::oppo_rpk, "oppo_rpk"},   {Channel::oppo_o_rpk, "oppo_o_rpk"},
                  {Channel::xiaomi_rpk, "xiaomi_rpk"}, {Channel::xiaomi_o_rpk, "xiaomi_o_rpk"},
                  {Channel::huawei_rpk, "huawei_rpk"}, {Channel::huawei_o_rpk, "huawei_o_rpk"},
                  {Channel::wx, "wx"},               {Channel::other, "other"}});
  return names;
}

// The texts are compared with what the host sends, so respelling "Ohter" here would make that
// platform read as Null.
const json::EnumNames<Platform>& PlatformNames() {
  static const json::EnumNames<Platform> names(
      "Platform", {{Platform::Android, "Android"}, {Platform::Ios, "Ios"}, {Platform::WebGL, "WebGL"},
                   {Platform::Rpk, "Rpk"}, {Platform::Ohter, "Ohter"}, {Platform::Pc, "Pc"},
                   {Platform::Null, "Null"}});
  return names;
}

std::optional<ChannelObj> ParseChannelInfo(const std::string& info) {
  std::optional<json::Json> parsed = json::ParseObject(info, "Channel message");
  // Nullopt stays distinct from a record full of defaults, so callChannel can keep its stored
  // values.
  if (!parsed) return std::nullopt;
  const json::Json& o = *parsed;
  // The five neighbouring bools follow the constructor's order; swapping two still compiles.
  // {"channelName":"oppo","moreGames":true} gives oppo, platform Null, an empty mail, moreGames
  // true and the other four flags false.
  return ChannelObj(json::ReadEnum(o, "channelName", ChannelNames(), Channel::Null),
                    json::ReadEnum(o, "platform", PlatformNames(), Platform::Null), json::ReadString(o, "mail", ""),
                    json::ReadBool(o, "moreGames", false), json::ReadBool(o, "ysclBtn", false),
                    json::ReadBool(o, "showMail", false), json::ReadBool(o, "showAdIcon", false),
                    json::ReadBool(o, "showLogout", false));
}

}  // namespace veloria
