#include "game/common/jumps.h"

namespace r47 {
namespace {

// Filled while the program starts, before anything jumps, and only read afterwards.
Dict<std::string, JumpOpener>& Openers() {
    static Dict<std::string, JumpOpener> openers;
    return openers;
}

// The targets that have been asked for without an opener in this run, each logged once.
struct UnknownTargets {
    HashSet<std::string> logged;
};

}  // namespace

std::string JumpArgs::Text(int index) const {
    return index >= 0 && index < texts.Count() ? texts[index] : std::string();
}

std::optional<int> JumpArgs::Int(int index) const { return TryParseInt(Trim(Text(index))); }

std::optional<std::int64_t> JumpArgs::Long(int index) const {
    return TryParseLong(Trim(Text(index)));
}

namespace Jumps {

bool Register(std::string_view target, JumpOpener opener) {
    if (target.empty() || !opener) {
        throw Error("A jump target needs a name and an opener");
    }
    if (!Openers().TryAdd(std::string(target), opener)) {
        throw Error(Format("Two openers were registered for the jump target {0}", target));
    }
    return true;
}

bool IsRegistered(std::string_view target) { return Openers().ContainsKey(std::string(target)); }

bool Open(std::string_view target, JumpArgs args) {
    const JumpOpener* opener = Openers().Find(std::string(target));
    if (!opener) {
        if (AppState<UnknownTargets>().logged.Add(std::string(target))) {
            Log::Info("No feature opens the jump target \"{0}\" yet; the jump leads nowhere",
                      target);
        }
        return false;
    }
    (*opener)(args);
    return true;
}

}  // namespace Jumps

}  // namespace r47
