/*
 * Encodes records in the protobuf wire format by walking their field tables. One set of templates
 * serves two sinks: Counter adds up lengths, and Writer copies bytes into a span that shrinks as
 * it fills. PutRecord goes through the fields, PutField writes tags, and PutValue writes contents,
 * returning to PutRecord for nested records. Encode runs the walk once to size the string and
 * again to fill it, so the record must not change in between.
 */
#include <protozero/varint.hpp>

#include <bit>
#include <cstring>
#include <limits>

#include "base/format.h"
#include "net/codec.h"
#include "net/field_access.h"
#include "net/wire_format.h"

namespace r47 {
namespace {

using detail::WireType;

static_assert(std::endian::native == std::endian::little, "floats are copied as they lie");

struct Counter {
    void Varint(std::uint64_t value) { size += protozero::length_of_varint(value); }
    void Raw(const void*, std::size_t length) { size += length; }

    std::size_t size = 0;
};

struct Writer {
    void Varint(std::uint64_t value) {
        char bytes[protozero::max_varint_length];
        Raw(bytes, protozero::add_varint_to_buffer(bytes, value));
    }

    void Raw(const void* bytes, std::size_t length) {
        if (length > free.size()) {
            throw RangeError("the message is longer than its buffer");
        }
        std::memcpy(free.data(), bytes, length);
        free = free.subspan(length);
    }

    std::span<char> free;
};

// Sizes and bytes come from the same walk, so they cannot disagree.
template <class Sink>
void PutRecord(Sink& sink, const RecordType& type, const void* record, int depth);

// Puts the length of what `put` gives, and then that.
template <class Sink, class Put>
void PutDelimited(Sink& sink, Put put) {
    // The length stands before the contents, so they are walked once just to be counted.
    Counter counter;
    put(counter);
    sink.Varint(counter.size);
    // A Counter adds the size it has just found; a second walk would double the work at every
    // level of nesting.
    if constexpr (std::is_same_v<Sink, Counter>) {
        sink.size += counter.size;
    } else {
        put(sink);
    }
}

template <class Sink, class V>
void PutValue(Sink& sink, const RecordField& field, const V& value, int depth) {
    if constexpr (std::is_integral_v<V>) {
        // Widening to 64 bits keeps the sign, so a negative int such as -1 takes ten bytes, as
        // protobuf expects.
        sink.Varint(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<V, float>) {
        sink.Raw(&value, sizeof value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        sink.Varint(value.size());
        sink.Raw(value.data(), value.size());
    } else {
        const void* record = RecordType::DataOf(&*value);
        PutDelimited(sink,
                     [&](auto& inner) { PutRecord(inner, *field.recordType, record, depth + 1); });
    }
}

template <class Sink, class V>
void PutField(Sink& sink, const RecordField& field, std::span<const V> values, int depth) {
    const auto putTag = [&](WireType wireType) {
        // Field 1 as length-delimited (wire type 2) gives 1 << 3 | 2 = 10.
        sink.Varint(static_cast<std::uint64_t>(field.number) << detail::WireTypeBits |
                    static_cast<std::uint64_t>(wireType));
    };
    // Lists of numbers are packed: one tag and one length for all elements. Lists of strings or
    // records repeat the tag for each element below.
    if (std::is_arithmetic_v<V> && field.repeated && !values.empty()) {
        putTag(WireType::length_delimited);
        PutDelimited(sink, [&](auto& packed) {
            for (const V& value : values) {
                PutValue(packed, field, value, depth);
            }
        });
        return;
    }
    for (const V& value : values) {
        putTag(detail::WireTypeOf<V>);
        PutValue(sink, field, value, depth);
    }
}

template <class Sink>
void PutRecord(Sink& sink, const RecordType& type, const void* record, int depth) {
    // The outermost record has depth 0, so 64 levels may lie beneath it. This also stops a record
    // that contains itself.
    if (depth > MaxRecordDepth) {
        throw RangeError(Format("a {0} is nested too deeply to be encoded", type.name));
    }
    for (const RecordField& field : type.Fields()) {
        VisitValues(field, record, [&](auto values) { PutField(sink, field, values, depth); });
    }
}

}  // namespace

int CalculateSize(MessageView record) {
    Counter counter;
    PutRecord(counter, record.Type(), record.Data(), 0);
    if (counter.size > std::numeric_limits<int>::max()) {
        throw RangeError(Format("a {0} is too long to be encoded", record.Type().name));
    }
    return static_cast<int>(counter.size);
}

void WriteTo(MessageView record, std::span<char> buffer) {
    Writer writer{buffer};
    PutRecord(writer, record.Type(), record.Data(), 0);
    // The buffer must have exactly the length that CalculateSize gives; unused room at the end is
    // refused as well.
    if (!writer.free.empty()) {
        throw RangeError("the message is shorter than its buffer");
    }
}

std::string Encode(MessageView record) {
    std::string bytes(CalculateSize(record), '\0');
    WriteTo(record, bytes);
    return bytes;
}

}  // namespace r47
