// One claim at a time: a reward, a quest or a gift that a tap claims is not claimed again by a
// second tap while the first one's request is out. What the request is, and what the window shows
// of the rewards once they are granted, stay the window's own:
//
//     Task<> QuestRow::Claim() {
//         const std::optional<ClaimGuard::Hold> hold = claim_.Begin();
//         if (!hold || !quest) {
//             co_return;
//         }
//         if (co_await Manager<QuestsManager>().QuestsAward(quest->id)) { ...shows the rewards }
//     }
#pragma once

#include "base/base.h"

namespace r47 {

class ClaimGuard {
    struct State {
        bool claiming = false;
    };

public:
    // The claim under way, for as long as it lives, whatever becomes of the request.
    class Hold {
    public:
        explicit Hold(Ref<State> state) : state_(std::move(state)) { state_->claiming = true; }
        Hold(Hold&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (state_) {
                state_->claiming = false;
            }
        }

    private:
        Ref<State> state_;
    };

    bool IsClaiming() const { return state_->claiming; }
    // Nothing while another claim is under way.
    std::optional<Hold> Begin() {
        if (state_->claiming) {
            return std::nullopt;
        }
        return std::optional<Hold>(std::in_place, state_);
    }

private:
    Ref<State> state_ = New<State>();
};

}  // namespace r47
