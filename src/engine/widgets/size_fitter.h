// Keeps a node at the size of its content, whatever size it was given.
#pragma once

#include "engine/widgets/layout_driver.h"

namespace r47 {

class SizeFitter : public LayoutDriver {
public:
    bool FitWidth() const { return fit_[0]; }
    void SetFitWidth(bool fit) { Change(fit_[0], fit); }
    bool FitHeight() const { return fit_[1]; }
    void SetFitHeight(bool fit) { Change(fit_[1], fit); }

    bool Fits(int axis) override { return fit_[axis]; }

private:
    bool fit_[2] = {false, false};
};

}  // namespace r47
