#include "sandbox/servers.h"

namespace r47::sandbox {
namespace {

std::string ListedAddress(const ServersOptions& options, const GameServer& own) {
    return options.listedGameServer.empty() ? Format("127.0.0.1:{0}", own.Port())
                                            : options.listedGameServer;
}

}  // namespace

// Members are initialised in the order the class declares them, so game must stay declared before
// platform: ListedAddress reads the port of the game server already started. In process, both port
// options go unused by the game server, which is started without one.
Servers::Servers(const ServersOptions& options)
    : game(options.inProcess ? GameServer::StartInProcess() : GameServer::Start(options.gamePort)),
      platform(New<AccountPlatform>(ListedAddress(options, *game), options.platformPort,
                                    options.inProcess)),
      patchHost(options.patches.empty() ? nullptr : New<PatchHost>(options.patches)),
      chatReport(options.inProcess ? nullptr : New<ChatReportServer>()),
      remoteConsole(options.remoteConsole ? std::make_shared<StandInRemoteConsole>(true)
                                          : nullptr) {
    game->checkToken = {platform, &AccountPlatform::GaveOut};
    game->scenesAtOnce = options.scenesAtOnce;
    // Set through Edit, because the state belongs to the platform.
    platform->Edit([&](PlatformState& state) { state.paid = {game, &GameServer::TakePayment}; });
}

Dict<std::string, std::string> Servers::ClientSettings() const {
    Dict<std::string, std::string> settings = {
        {"CurrentPlatformIndex", "0"},
        {"AllPlatforms.0.AccountServerUrl", platform->Url()},
        {"AllPlatforms.0.LoginServerUrl", platform->Url()},
        {"AllPlatforms.0.CustomerServiceUrl", platform->Url()},
        {"AllPlatforms.0.ReportUrl", platform->Url()},
        {"AllPlatforms.0.ClientId", AccountPlatform::ClientId},
        {"AllPlatforms.0.ClientSecret", AccountPlatform::ClientSecret},
    };
    if (chatReport) {
        settings.Add("AllPlatforms.0.IMSDKServerUrl", chatReport->Address());
    }
    if (remoteConsole) {
        settings.Add("RemoteConsole", remoteConsole->Address());
    }
    if (patchHost) {
        // Both keys go together and only with a patch host, so that other clients are not sent
        // looking for updates.
        settings.Add("VersionFlowConfig", "internal");
        settings.Add("DevelopmentUpdateUrl", patchHost->Url());
    }
    return settings;
}

}  // namespace r47::sandbox
