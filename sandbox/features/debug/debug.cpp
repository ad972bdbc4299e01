// The GM commands of the stand-in server: "addres TYPE COUNT" and "additem ID COUNT" give the lord
// that much, as the server's pushes bring it, and "msg TEXT" pushes the text back for display; the
// other texts that the console's shortcuts send are acknowledged and change nothing here. A text
// that it does not know is answered "unknown".
#include "net/wire/debug.h"

#include "base/strings.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

// Acknowledged without a change of the sample account.
constexpr std::string_view Acknowledged[] = {"buildlv", "addsold", "autoteam", "prison", "quests"};

std::string Carry(Session& session, const std::string& text) {
    const List<std::string> words = Split(text, ' ');
    if (words.IsEmpty()) {
        return "unknown";
    }
    if (words[0] == "msg" && words.Count() > 1) {
        session.Push(wire::SC_GMmsg{.info = text.substr(text.find(' ') + 1)});
        return "ok";
    }
    if ((words[0] == "addres" || words[0] == "additem") && words.Count() == 3) {
        const std::optional<int> id = TryParseInt(words[1]);
        const std::optional<int> count = TryParseInt(words[2]);
        if (!id || !count || *count <= 0) {
            return "bad arguments";
        }
        try {
            Grant(session, {{*id, *count}});
        } catch (const std::exception& error) {
            return error.what();
        }
        return "ok";
    }
    for (const std::string_view known : Acknowledged) {
        if (words[0] == known) {
            return "ok";
        }
    }
    return "unknown";
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GmCommand) {
    session.Push(wire::SC_GmCommand{.ret = Carry(session, request.cmd)});
}

}  // namespace r47::sandbox
