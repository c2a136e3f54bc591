// Per-channel build settings.

namespace cpp clubsim.structs

// One channel's build settings.
struct PackageSpecial {
  10: string AppKey,
  20: string AppId,
  30: i32 GType,
  40: string PluginAccountName,
  50: string ChannelName,
  60: bool Use3rdAccount,
  65: bool Use3rdAccountType2,
  70: string PluginIAPName,
  80: bool Use3rdIAP,
  90: bool Use3rdSplash,
  95: bool UseLDRes,
  96: bool UseUserCenter,
  97: bool UseLogout,
  100: string ShopUnit,
  200: string ExtParam0,
  201: string ExtParam1,
  202: string ExtParam2,
  203: string ExtParam3,
  204: string ExtParam4,
  205: string ExtParam5,
  206: map<string,string> ExtParams,
  300: string Language = "CN",
  310: i32 GType3rd,
  320: string PluginAppCpaName = "",
  321: string AppCpaKey = ""
}
