/*
 * Keeps makers by name. The dictionary is created on first use, so registrations that run before
 * main find it ready.
 */
#include "devtools/pack/maker.h"

namespace r47::pack {
namespace {

Dict<std::string, Maker>& Makers() {
    static Dict<std::string, Maker> makers;
    return makers;
}

}  // namespace

MakerRegistration::MakerRegistration(Maker maker) { Makers().Add(maker.name, maker); }

const Maker* FindMaker(const std::string& name) { return Makers().Find(name); }

}  // namespace r47::pack
