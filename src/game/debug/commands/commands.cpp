// The game's debug commands, in the order in which the console registers them.
#include "app/app_settings.h"
#include "app/build_config.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "core/date_time_utils.h"
#include "core/device_environment.h"
#include "core/property_str.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/city/building_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/debug/build_settings.h"
#include "game/debug/commands/debug_console_setup.h"
#include "net/server_connector.h"
#include "net/wire/tutorial.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int GmWaitFrames = 10;

// A command line that the console runs as typed.
void Run(std::string_view line) { DebugConsole::ExecuteCommand(line); }

std::string Truth(bool value) { return value ? "True" : "False"; }

int IntOrZero(std::string_view text) { return TryParseInt(text).value_or(0); }

// Sends a request of the command's own and writes how it ended; a lost reply ends the wait.
Task<> SendAndLog(AnyMessage message, MsgId expected) {
    MessageProcessor& sender = ServerConnector::SendToGameSvr(message, true);
    std::string outcome;
    try {
        const AnyMessage reply = co_await sender.WithPromise(expected);
        outcome = reply ? std::string(reply.Type().name) : std::string();
    } catch (...) {
        outcome = Describe(std::current_exception());
    }
    Log::Info(outcome);
}

// -- Information written to the log.

void UserId() {
    const Ref<AccountInfo> account = SDKManager::accountInfo();
    if (!account) {
        throw Error("There is no account before the first login");
    }
    Log::Info(account->UserId);
}

void Svr() {
    const AppSettings& settings = AppSettings::Value();
    Log::Info("GameStart {0}",
              PropertyStr("AccountServer", settings.CurrentPlatform.AccountServerUrl)
                  .And("LoginServer", settings.CurrentPlatform.LoginServerUrl)
                  .And("ServerDescript", settings.CurrentPlatform.Descript)
                  .ToString());
    // The login message's dump leaves its token and secret out.
    Log::Info("gameSvr {0}", ServerConnector::GameSvrConnector().ToString());
}

void Bconf() {
    const Ref<BuildConfig> config = BuildConfig::LoadCurrentBuildConfig();
    Log::Info(config ? config->ToString() : std::string("no build configuration"));
}

void DeviceSummary() {
    Log::Info(DeviceEnvironment::GetSummary());
    Run("sysinfo");
}

void Sysinfo() { Log::Info(DeviceEnvironment::GetSummary()); }

void DebugDeviceInfo() {
    const std::string rule(38, '-');
    Log::Info(rule);
    Log::Info(Device::Model());
    Log::Info(Device::Name());
    Log::Info("Desktop");
    Log::Info("{0}", GraphicsDevice::Current().memoryMegabytes);
    Log::Info("1");
    Log::Info("{0}", Device::MemoryMegabytes());
    Log::Info(Device::OperatingSystem());
    Log::Info(rule);
}

void ServerTimeCommand(const std::string& text) {
    const std::int64_t given = TryParseLong(text).value_or(0);
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    std::string line =
        Format("{0}:{1}", now, DateTimeUtils::ToMilliDateTimeStrFormat(now, "yy/MM/dd HH:mm:ss"));
    if (given != 0) {
        // Saturated, so that a time however far off gives a span rather than an overflow.
        std::int64_t d = 0;
        if (__builtin_sub_overflow(given, now, &d)) {
            d = given < 0 ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
        }
        const std::uint64_t magnitude =
            d < 0 ? static_cast<std::uint64_t>(-(d + 1)) + 1 : static_cast<std::uint64_t>(d);
        const int seconds = static_cast<int>(std::min<std::uint64_t>(
            magnitude / 1000, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
        line += Format(" {0}: {1}", d, UIUtils::ToTimespanFormatStrInShort(seconds, false));
    }
    Log::Info(line);
}

// -- Switches and stored settings.

void UninstallConsole() { DebugConsole::GetInstance().UninstallConsole(); }

void PendingVersion() {
    StoredSettings::SetInt("IsPendingVersion",
                           StoredSettings::GetInt("IsPendingVersion") == 1 ? 0 : 1);
    Log::Info(Truth(StoredSettings::GetInt("IsPendingVersion") == 1));
}

void CombineServer() {
    LoginManager::SetSkipPlateform(!LoginManager::skipPlateform());
    const std::string value = Truth(LoginManager::skipPlateform());
    Log::Error("合服测试登录 开关：{0}", value);
    Log::Info(value);
}

void Changep(const std::string& index) {
    const int parsed = ParseInt(index);
    if (parsed < 0 || parsed >= AppSettings::Value().AllPlatforms.Count()) {
        throw Error(Format("There is no platform {0}", parsed));
    }
    AppSettings::SelectPlatform(parsed);
}

void ChangePlatform(const std::string& index) {
    const int parsed = IntOrZero(index);
    Changep(std::to_string(parsed));
    Log::Info("set platform {0} enable!", parsed);
}

void Hfr() { Time::SetTargetFrameRate(Time::TargetFrameRate() == 60 ? 30 : 60); }

void ResetFirstOpen() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (!player || !player->mPlayerData()) {
        throw Error("There is no lord before the login");
    }
    const std::int64_t id = player->mPlayerData()->id;
    StoredSettings::SetInt(Format("LastAutoShowFirstActivityWindowTime_{0}", id), 0);
    StoredSettings::SetInt(Format("1LastAutoShowFirstChargeWindowTime_{0}", id), 0);
}

// -- GM shortcuts.

void AddRes() {
    for (int type = 10; type <= 16; ++type) {
        Run(Format("gm addres {0} 10000000", type));
    }
}

void Build(const std::string& level) { Run(Format("gm buildlv 0 {0}", ParseInt(level))); }

Task<> Vip(std::string code) {
    // A player's build has no code, and refuses every one.
    if (DebugBuildSettings::VipCode.empty() || code != DebugBuildSettings::VipCode) {
        UIUtils::SimpleTips("还想用vip,想得美!", 0.6F, 1.2F);
        co_return;
    }
    Log::Info("vip");
    int sent = 0;
    for (const Ref<ItemDefine>& row : List(TabtoyLoader::Config().Item)) {
        Run(Format("gm additem {0} {1}", row->id, row->addedMax > 500 ? row->addedMax : 10));
        if (++sent % GmWaitFrames == 0) {
            co_await Wait::NextFrame();
        }
    }
    for (int type = 10; type <= 16; ++type) {
        Run(Format("gm addres {0} 10000", type));
        co_await Wait::NextFrame();
    }
}

Task<> BuildTreasure() {
    for (int id = 4006401; id <= 4006463; ++id) {
        Run(Format("gm additem {0} 10", id));
        co_await Wait::NextFrame();
    }
    for (int id = 4006501; id <= 4006509; ++id) {
        Run(Format("gm additem {0} 100000", id));
        co_await Wait::NextFrame();
    }
}

// -- The tutorial.

Task<> Guide(std::string text) {
    const int id = IntOrZero(text);
    if (id == 0) {
        co_return;
    }
    co_await SendAndLog(wire::CS_SaveMustNewPlayer{.schedule = id},
                        wire::SC_SaveMustNewPlayer::Type.msgId);
}

Task<> CloseFunc(std::string text) {
    const int id = ParseInt(text);
    const std::int64_t mask = Manager<GuideManager>().eventId;
    Log::Info("eventId = {0}", mask);
    const std::int64_t bit = static_cast<std::int64_t>(std::uint64_t{1} << (id & 63));
    const std::int64_t temp = mask & bit;
    const std::int64_t saved = temp > 0 ? mask - bit : mask;
    Log::Info("eventId = {0} ; saveID = {1}  temp = {2} ; {3}", mask, saved, bit, temp);
    co_await SendAndLog(wire::CS_SaveEventNewPlayer{.schedule = saved},
                        wire::SC_SaveEventNewPlayer::Type.msgId);
}

Task<> OpenFunc(std::string text) {
    const int id = IntOrZero(text);
    if (id < 1) {
        Log::Error("输入正确功能Id");
        co_return;
    }
    if (co_await Manager<GuideManager>().EventGuide(id)) {
        Log::Info("Success");
    }
}

Task<> PlaceBuildings(std::string pairs) {
    for (const auto& [land, type] : ParseExcelStringTool::GetIntVec2(pairs, '|', ':')) {
        co_await BuildingManager::BuildBuilding(land, type);
    }
}

Task<> JumpGuide() {
    int last = 0;
    for (const Ref<GuideGroupDefine>& row : List(TabtoyLoader::Config().GuideGroup)) {
        last = std::max(last, row->id);
    }
    const bool saved = co_await Manager<GuideManager>().MustGuide(last);
    co_await Manager<GuideManager>().GetGuideReward();
    co_await Manager<BuildingManager>().Request_UseGoldUpdagerBuilding(101);
    co_await PlaceBuildings("120:1017|121:1018|122:1019|119:1016");
    if (saved) {
        UIUtils::SimpleTips("你已永远跳过了新手引导！重新启动生效。", 0.6F, 1.2F);
        co_await LoginManager::Logout();
    }
}

// -- The tables of commands.

ConsoleCommand Plain(std::string name, std::string info, bool preset, void (*run)()) {
    return {
        std::move(name), {std::move(info), preset, false}, 0, 0, [run](const List<std::string>&) {
            run();
        }};
}

ConsoleCommand WithText(std::string name, std::string info, bool listString,
                        void (*run)(const std::string&)) {
    return {std::move(name),
            {std::move(info), false, listString},
            1,
            1,
            [run](const List<std::string>& words) { run(words[0]); }};
}

ConsoleCommand Async(std::string name, std::string info, bool preset, Task<> (*run)()) {
    return {
        std::move(name), {std::move(info), preset, false}, 0, 0, [run](const List<std::string>&) {
            run();
        }};
}

ConsoleCommand AsyncText(std::string name, std::string info, bool listString,
                         Task<> (*run)(std::string)) {
    return {std::move(name),
            {std::move(info), false, listString},
            1,
            1,
            [run](const List<std::string>& words) { run(words[0]); }};
}

ConsoleCommand Line(std::string name, std::string info, std::string line) {
    return {std::move(name),
            {std::move(info), true, false},
            0,
            0,
            [line = std::move(line)](const List<std::string>&) { Run(line); }};
}

}  // namespace

const List<ConsoleCommand>& DebugConsoleSetup::Commands() {
    static const List<ConsoleCommand> commands{
        Plain("UserId", "UserId", true, UserId),
        Plain("HighFPS", "60帧", true, [] { Time::SetTargetFrameRate(60); }),
        Plain("DeleteSettingData", "DeleteSettingData", true, [] { StoredSettings::DeleteAll(); }),
        Plain("UninstallConsole", "关闭console", true, UninstallConsole),
        Plain("pending_version", "灰度测试开关", true, PendingVersion),
        Plain("CombineServer", "合服测试登录", true, CombineServer),
        Plain("ccp", "断线评估测试", false,
              [] {
                  Log::Info(
                      Truth(ServerConnector::GameSvrConnector().AddAndEstimateShouldReconnect()));
              }),
        Plain("netclose", "断线", true, [] { ServerConnector::Close(); }),
        Plain("resetcg", "重置cg", true, [] { StoredSettings::SetInt("r47_cg", 0); }),
        WithText("changep", "切换平台 <index>", false, Changep),
        Plain("bconf", "打包配置", true, Bconf),
        Plain("svr", "服务器状态", true, Svr),
        Plain("device", "打印设备信息", true, DeviceSummary),
        Plain("sysinfo", "sysinfo", false, Sysinfo),
        AsyncText("gm", "gm命令", true, DebugConsoleSetup::gm),
        AsyncText("guide", "新手引导（guide）", false, Guide),
        AsyncText("vip", "物品英雄小兵全开(VIP)", false, Vip),
        Plain("addres", "增加资源", true, AddRes),
        Plain("blogin", "重新登陆", true, [] { LoginManager::Logout(); }),
        WithText("build", "所有设置为x级", false, Build),
        Plain("hfr", "高/低帧率模式切换", false, Hfr),
        Line("BuildLv10", "建筑10级", "gm buildlv 0 10"),
        Line("AddSold10000", "增加士兵10000", "gm addsold 10000"),
        Line("AddAllHero", "增加英雄", "gm autoteam 1"),
        Line("WarTowerAutoFight", "战神塔战斗", "gm prison wtgo"),
        Plain("WarTowerAutoFightAndAddSoldier", "战神塔战斗补兵", true,
              [] {
                  Run("gm autoteam 1");
                  Run("gm prison wtgo");
              }),
        Async("JumpGuide", "跳过新手引导", true, JumpGuide),
        Line("COmpleteCurrentQuests", "完成当前任务", "gm quests"),
        Async("BuildTreasure", "锻造神兵材料", true, BuildTreasure),
        AsyncText("openfunc", "开启功能", false, OpenFunc),
        WithText("servertime", "servertime", false, ServerTimeCommand),
        AsyncText("closefunc", "关闭功能", false, CloseFunc),
        Async("UnlockBuildTest", "解锁test", true,
              [] { return PlaceBuildings("119:1016|120:1017|121:1018|122:1019"); }),
        {"resetfirstopen",
         {"重置第一次打开页面", false, true},
         0,
         1,
         [](const List<std::string>&) { ResetFirstOpen(); }},
        WithText("changeplatform", "切换平台", true, ChangePlatform),
        Plain("DebugDeviceInfo", "DebugDeviceInfo", true, DebugDeviceInfo),
    };
    return commands;
}

}  // namespace r47
