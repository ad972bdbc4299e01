/*
 * Counts handles on an object's lifetime record, whether or not the object still exists.
 */
#include "base/handle.h"

namespace r47 {

HandleBase::HandleBase(const Object* object) : lifetime_(object ? object->GetLifetime() : nullptr) {
    if (lifetime_) {
        lifetime_->Retain();
    }
}

HandleBase::HandleBase(const HandleBase& other) : lifetime_(other.lifetime_) {
    if (lifetime_) {
        lifetime_->Retain();
    }
}

HandleBase& HandleBase::operator=(const HandleBase& other) { return *this = HandleBase(other); }

HandleBase& HandleBase::operator=(HandleBase&& other) noexcept {
    // Moving through `taken` makes self-assignment harmless, and its destructor releases the
    // former record.
    HandleBase taken(std::move(other));
    std::swap(lifetime_, taken.lifetime_);
    return *this;
}

}  // namespace r47
