// A notice of one picture and one sentence that closes itself: what an official's strategy did, to
// the lord who used it or to the lord who received it, and the outcome of a change of court post.
#pragma once

#include "net/wire/officials.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class Sprite;

class ShowGiveWindow : public WindowBase {
public:
    Handle<Label> desTxt;
    Handle<Image> image;

    static constexpr float NoticeSeconds = 5;

    // `isFromHuangdi` for the view of the lord who used the strategy on the lord named.
    void Show(const Ref<wire::SC_ShowGivePanel>& mes, bool isFromHuangdi);
    // Ends when the window has closed itself, or at once without `autoClose`.
    Task<> ShowView(std::string desText, Ref<Sprite> sprite, bool autoClose, float autoCloseTime);

    // The amount that the first strategy bestows.
    static int BestowedAmount();

private:
    Task<> CloseAfter(float seconds);
};

// Of the window that closes itself, the picture's name and the sentence of a notice.
struct GiveNotice {
    std::string sprite;
    std::string text;
};
GiveNotice GiveNoticeOf(const wire::SC_ShowGivePanel& mes, bool isFromHuangdi);

}  // namespace r47
