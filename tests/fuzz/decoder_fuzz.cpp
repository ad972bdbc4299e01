// Feeds the decoder arbitrary bytes. The first two choose the record type.
#include <cstdlib>

#include "base/app_state.h"
#include "net/codec.h"

namespace r47 {
namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void DecodeAndEncode(const RecordType& type, std::string_view bytes) {
    AnyMessage message;
    try {
        message = Decode(type, bytes);
    } catch (const DecodeError&) {
        return;
    }
    const std::string encoded = Encode(message);
    const std::string dump = Dump(message);
    // Reading into the used record also sends its parts through the pool.
    MergeFrom(type, message.Data(), encoded);
    Check(Encode(message) == encoded && Dump(message) == dump);
}

}  // namespace
}  // namespace r47

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return -1;
    }
    const auto& types = r47::RecordType::All();
    r47::DecodeAndEncode(*types[(data[0] << 8 | data[1]) % types.Count()],
                         {reinterpret_cast<const char*>(data + 2), size - 2});
    r47::ResetAppState();
    return 0;
}
