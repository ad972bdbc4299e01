// The copy of the battle camera's picture that distortion reads, shown small over the field for
// the developers, whose console shows and hides it; at a picture level without distortion there
// is no copy, and it says so.
#pragma once

#include "engine/scene/component.h"

namespace r47 {
class Label;
class RawImage;
}  // namespace r47

namespace r47::battle {

class ScreenCopyPreview final : public Component {
public:
    Handle<RawImage> picture;
    Handle<Label> noCopy;

private:
    void OnEnable() override;
    void Update() override;
    void Show();
};

}  // namespace r47::battle
