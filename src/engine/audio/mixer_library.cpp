#include "engine/audio/mixer_library.h"

#include "engine/host/shared_libraries.h"

namespace r47 {
namespace {

struct Opened {
    MixerLibrary functions;
    std::string failure;
};

Opened Open() {
    SharedLibraries libraries({"libSDL2_mixer-2.0.so.0"});
    Opened opened;
#define R47_MIXER_FIND(name) R47_FIND_FUNCTION(libraries, opened.functions, name)
    R47_MIXER_FUNCTIONS(R47_MIXER_FIND)
#undef R47_MIXER_FIND
    opened.failure = libraries.Failure();
    return opened;
}

}  // namespace

const MixerLibrary* OpenMixer(std::string& failure) {
    static const Opened opened = Open();
    failure = opened.failure;
    return failure.empty() ? &opened.functions : nullptr;
}

}  // namespace r47
