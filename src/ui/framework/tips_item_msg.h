// The queue of gained items that appear over everything, one cell after another, and go by
// themselves.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Image;
class Label;

// One item tip: the item's picture on its quality's frame, and the count gained.
class TipsItem : public Component {
public:
    Handle<Image> frame;
    Handle<Image> icon;
    Handle<Label> num;

    void ShowData(int id, int count);
};

class TipsItemMsg : public Component {
public:
    // Carries a TipsItem; its copies stand beside it.
    Handle<Node> msgItem;
    // The most tips that wait; later ones are dropped.
    int maxPoolCount = 10;

    // Dropped while paused.
    void Show(int id, int count, float durationTime, float fadeOutTime);
    void ShowAndIgnorePause(int id, int count, float durationTime, float fadeOutTime);
    // Tips that wait are still shown.
    void Pause(bool ClearBefore);
    void Resume() { canAccpect_ = true; }
    // Drops what is pending and hides the newest, unless the queue has run out already.
    void Stop();

    bool IsPaused() const { return !canAccpect_; }
    int Pending() const { return listTips_.Count(); }

protected:
    void Awake() override;

private:
    struct Tips {
        int id = 0;
        int count = 0;
        // Before the next may follow, and on the screen.
        float durationTime = 0;
        float lastTime = 0;
    };

    void LateUpdate() override;
    void ShowOne(int id, int count, float durationTime, float fadeOutTime);
    void ShowNext();
    Task<> InitTips(Tips tips);

    List<Handle<Node>> listTipsObj_;
    int curTipsIndex_ = 0;
    List<Tips> listTips_;
    bool updateSwitch_ = false;
    float countDown_ = 0;
    bool canAccpect_ = true;
};

}  // namespace r47
