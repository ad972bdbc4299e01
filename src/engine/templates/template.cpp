/*
 * Builds prototypes when they are first asked for, and again after the text lookup has changed.
 * SetTextLookup raises a shared generation number, and a template notices the difference at its
 * next Prototype call.
 */
#include "engine/templates/template.h"

namespace r47 {
namespace {

struct Wording {
    Callback<std::optional<std::string>(int)> lookup;
    int generation = 0;
};

}  // namespace

Handle<Node> Template::Prototype() {
    const int generation = AppState<Wording>().generation;
    if (generation_ != generation) {
        if (std::exchange(building_, true)) {
            throw AssetError(Format("the template {0} refers to itself", name));
        }
        const ScopeExit done([&] { building_ = false; });
        prototypes_.Add(Build())->name = name;
        // Set only after Build has succeeded, so a failed build is tried again on the next call.
        generation_ = generation;
    }
    return prototypes_.Last();
}

Handle<Node> Template::Instantiate(const Handle<Node>& parent) {
    return r47::Instantiate(Prototype(), parent);
}

void Templates::SetTextLookup(Callback<std::optional<std::string>(int)> lookup) {
    AppState<Wording>().lookup = std::move(lookup);
    ++AppState<Wording>().generation;
}

std::optional<std::string> Templates::LookUpText(int id) { return AppState<Wording>().lookup(id); }

}  // namespace r47
