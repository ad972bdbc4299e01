/*
 * Answers login and ping: a login checks the token, binds the user's account to the session and
 * reports whether it has a role.
 */
#include "net/wire/login.h"

#include "sandbox/game_server.h"

namespace r47::sandbox {

R47_SANDBOX_ANSWER(CS_Login) {
    using Retcode = wire::LoginRetcodeEnum;
    const auto checkToken = session.server->checkToken;
    if (checkToken && !checkToken(request.userId, request.token)) {
        session.Push(wire::SC_Login{.retCode = Retcode::ScreErrorUserOrPassword});
        return;
    }
    // Bound before EnterGame, which a lord without a role does not reach yet.
    session.account = session.server->AccountOf(request.userId);
    const bool hasRole = session.account->hasRole;
    session.Push(wire::SC_Login{.retCode = hasRole ? Retcode::ScreSuccess : Retcode::ScreNoRole,
                                .time = NowMilliseconds()});
    if (hasRole) {
        session.EnterGame();
    }
}

R47_SANDBOX_ANSWER(CS_Ping) { session.Push(wire::SC_Ping{.clientSendTime = request.sendTime}); }

}  // namespace r47::sandbox
