// A jump takes the player to the place that a table, a chat link or another feature names: the go
// button of a quest or of an activity's task, an item's ways to get, a link in the chat, a button
// of one feature that opens another's window. A jump names its target and hands it texts; the
// feature that owns the place registers the target's opener from its own folder, beside its other
// openers:
//
//     R47_JUMP("OpenGangBattleWindow", [](const JumpArgs&) { UIUtils::OpenGangBattleWindow(); });
//
// and whoever jumps names the target and no feature:
//
//     Jumps::Open("OpenGangBattleWindow");
//
// A target bears the name of the operation that opens the place, as the tables and the links
// write it. One that no feature has registered opens nothing and says so once in the log.
#pragma once

#include "base/any.h"
#include "base/base.h"

namespace r47 {

struct JumpArgs {
    // In the order in which the jump's data give them.
    List<std::string> texts;
    // What a jump within the client hands on beside its texts, such as the server's record of
    // what it opens.
    Any record;

    // The empty text past the end.
    std::string Text(int index) const;
    // Nothing past the end or for a text that is no whole number.
    std::optional<int> Int(int index) const;
    std::optional<std::int64_t> Long(int index) const;
};

// Runs on the main thread; what it awaits, it awaits on its own.
using JumpOpener = void (*)(const JumpArgs& args);

namespace Jumps {

// The texts of a chat link's target are its content, alone: "ChatLink:mass".
inline std::string ChatLink(std::string_view type) { return "ChatLink:" + std::string(type); }

// A second opener for one target is refused as the client starts: two features would open it.
bool Register(std::string_view target, JumpOpener opener);
bool IsRegistered(std::string_view target);

// False when no feature has registered the target, which the first such jump logs.
bool Open(std::string_view target, JumpArgs args = {});

}  // namespace Jumps

}  // namespace r47

#define R47_JUMP(target, ...)                                      \
    [[maybe_unused]] static const bool R47_JOIN(jump_, __LINE__) = \
        ::r47::Jumps::Register(target, __VA_ARGS__)
