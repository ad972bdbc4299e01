#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/function_ref.h"
#include "base/strings.h"
#include "net/codec.h"
#include "net/field_access.h"
#include "net/message_pool.h"
#include "net/wire_format.h"

namespace r47 {
namespace {

using detail::WireType;

static_assert(std::endian::native == std::endian::little, "numbers are read eight bytes at a time");

// Old wire types, which no schema of ours has but which can be skipped.
constexpr auto StartGroup = static_cast<WireType>(3);
constexpr auto EndGroup = static_cast<WireType>(4);

constexpr std::uint32_t WireTypeMask = (1 << detail::WireTypeBits) - 1;

[[noreturn]] void Malformed(const char* problem) { throw DecodeError(problem); }
[[noreturn]] void NumberCutOff() { Malformed("a number is cut off or too long"); }
[[noreturn]] void PastTheEnd() { Malformed("a value runs past the end"); }

// The reader keeps its place in plain pointers, which the hot loop holds in registers: each helper
// takes the place and gives back the next one.
struct VarintRead {
    std::uint64_t value;
    const char* next;
};

// Numbers of two bytes or more, and at most ten, whose bits past 64 are dropped.
[[gnu::noinline]] VarintRead ReadLongVarint(const char* at, const char* end) {
    if (end - at >= 2 && static_cast<std::uint8_t>(at[1]) < 0x80) {
        return {static_cast<std::uint64_t>(at[1]) << 7 | (static_cast<std::uint8_t>(at[0]) & 0x7F),
                at + 2};
    }
    if (end - at >= 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, at, sizeof bytes);
        // The lowest byte without its high bit is the last one.
        if (const std::uint64_t stops = ~bytes & 0x8080808080808080; stops != 0) {
            const int bits = std::countr_zero(stops) + 1;
            std::uint64_t value = bytes & ~std::uint64_t{0} >> (64 - bits);
            // Closes the gaps of the high bits: within pairs of bytes, then pairs of pairs, then
            // the two halves.
            value = (value & 0x007F007F007F007F) | (value & 0x7F007F007F007F00) >> 1;
            value = (value & 0x00003FFF00003FFF) | (value & 0x3FFF00003FFF0000) >> 2;
            value = (value & 0x000000000FFFFFFF) | (value & 0x0FFFFFFF00000000) >> 4;
            return {value, at + bits / 8};
        }
    }
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at == end) {
            NumberCutOff();
        }
        const auto byte = static_cast<std::uint8_t>(*at++);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return {value, at};
        }
    }
    NumberCutOff();
}

inline VarintRead ReadVarint(const char* at, const char* end) {
    if (at != end && static_cast<std::uint8_t>(*at) < 0x80) {
        return {static_cast<std::uint8_t>(*at), at + 1};
    }
    return ReadLongVarint(at, end);
}

// The bytes that a length covers, which have been found to be there.
struct Delimited {
    const char* begin;
    const char* end;

    operator std::string_view() const { return {begin, end}; }
};

inline Delimited ReadDelimited(const char* at, const char* end) {
    const VarintRead length = ReadVarint(at, end);
    if (length.value > static_cast<std::uint64_t>(end - length.next)) {
        PastTheEnd();
    }
    return {length.next, length.next + length.value};
}

struct Tag {
    std::uint32_t number;
    std::uint32_t wireType;
    const char* next;
};

// One that is not at the end.
Tag ReadTag(const char* at, const char* end) {
    const VarintRead read = ReadVarint(at, end);
    const auto tag = static_cast<std::uint32_t>(read.value);
    if (tag >> detail::WireTypeBits == 0) {
        Malformed("a tag has no field number");
    }
    return {tag >> detail::WireTypeBits, tag & WireTypeMask, read.next};
}

int Deeper(int depth) {
    if (depth == MaxRecordDepth) {
        Malformed("the nesting is too deep");
    }
    return depth + 1;
}

const char* Skip(const char* at, const char* end, std::uint32_t number, std::uint32_t wireType,
                 int depth);

const char* SkipGroup(const char* at, const char* end, std::uint32_t number, int depth) {
    for (;;) {
        if (at == end) {
            NumberCutOff();
        }
        const Tag tag = ReadTag(at, end);
        if (static_cast<WireType>(tag.wireType) == EndGroup) {
            if (tag.number != number) {
                Malformed("a group ends under another number");
            }
            return tag.next;
        }
        at = Skip(tag.next, end, tag.number, tag.wireType, depth);
    }
}

const char* Skip(const char* at, const char* end, std::uint32_t number, std::uint32_t wireType,
                 int depth) {
    const auto take = [&](std::size_t length) {
        if (length > static_cast<std::size_t>(end - at)) {
            PastTheEnd();
        }
        return at + length;
    };
    switch (static_cast<WireType>(wireType)) {
    case WireType::varint:
        return ReadVarint(at, end).next;
    case WireType::fixed64:
        return take(sizeof(std::uint64_t));
    case WireType::fixed32:
        return take(sizeof(std::uint32_t));
    case WireType::length_delimited:
        return ReadDelimited(at, end).end;
    default:
        if (static_cast<WireType>(wireType) != StartGroup) {
            Malformed("a tag has an impossible wire type");
        }
        return SkipGroup(at, end, number, Deeper(depth));
    }
}

// What the decoder does with a field, by its kind; Unknown is for the numbers that a type lacks.
enum class Op : std::uint8_t {
    Unknown,
    Int32,
    Int64,
    Bool,
    Float,
    Text,
    Bytes,
    Record,
    Int32s,
    Int64s,
    Bools,
    Floats,
    Texts,
    Bytess,
    Records,
};

// The hot loop switches on a field's op and the wire type that came, at once: each pair that can be
// read has a case, and the others are skipped.
constexpr std::uint8_t Case(Op op, WireType wireType = WireType::varint) {
    return static_cast<std::uint8_t>(static_cast<int>(op) << detail::WireTypeBits |
                                     static_cast<int>(wireType));
}

constexpr auto Varint = WireType::varint;
constexpr auto Fixed32 = WireType::fixed32;
constexpr auto Length = WireType::length_delimited;

struct Plan;

struct Slot {
    // Case(op), to which the wire type is added.
    std::uint8_t op = Case(Op::Unknown);
    std::uint32_t offset = 0;
    // The sub-record's.
    const Plan* plan = nullptr;
};

constinit const Slot UnknownField;

// How to read one record type: its fields by number, ready for the hot loop. Made once for each
// type, with those of its sub-records, and kept for the run.
struct Plan {
    // Fields 1 to 15 have tags of one byte, which the loop looks up without a check.
    static constexpr std::uint32_t LeastDirect = 16;
    // Higher numbers than this are looked up by search.
    static constexpr std::uint32_t MostDirect = 1024;

    explicit Plan(const RecordType& type) : type(type) {}

    // Apart from the constructor, so that a type that contains itself can find its own plan.
    void Fill(FunctionRef<const Plan*(const RecordType&)> planOf) {
        std::uint32_t highest = 0;
        for (const RecordField& field : type.Fields()) {
            const auto number = static_cast<std::uint32_t>(field.number);
            if (number < MostDirect) {
                highest = std::max(highest, number);
            } else {
                farNumbers.push_back(number);
            }
        }
        directCount = std::max(highest + 1, LeastDirect);
        directSlots = std::make_unique<Slot[]>(directCount);
        farSlots = std::make_unique<Slot[]>(farNumbers.size());
        direct = directSlots.get();
        for (const RecordField& field : type.Fields()) {
            const auto number = static_cast<std::uint32_t>(field.number);
            Slot& slot = number < MostDirect ? directSlots[number] : farSlots[FarIndex(number)];
            slot.op = Case(OpOf(field));
            slot.offset = static_cast<std::uint32_t>(field.offset);
            slot.plan = field.recordType ? planOf(*field.recordType) : nullptr;
        }
    }

    const Slot& At(std::uint32_t number) const {
        return number < directCount ? direct[number] : AtFar(number);
    }

    const RecordType& type;
    // Any number below LeastDirect may index it; the loop does so without the checks of a smart
    // pointer.
    const Slot* direct = nullptr;

private:
    static Op OpOf(const RecordField& field) {
        const auto op = [&] {
            switch (field.kind) {
            case FieldKind::Int32:
            case FieldKind::Enum:
                return Op::Int32;
            case FieldKind::Int64:
                return Op::Int64;
            case FieldKind::Float:
                return Op::Float;
            case FieldKind::Bool:
                return Op::Bool;
            case FieldKind::Text:
                return Op::Text;
            case FieldKind::Bytes:
                return Op::Bytes;
            case FieldKind::Record:
                break;
            }
            return Op::Record;
        }();
        constexpr int ToList = static_cast<int>(Op::Int32s) - static_cast<int>(Op::Int32);
        return field.repeated ? static_cast<Op>(static_cast<int>(op) + ToList) : op;
    }

    std::size_t FarIndex(std::uint32_t number) const {
        return std::ranges::lower_bound(farNumbers, number) - farNumbers.begin();
    }

    const Slot& AtFar(std::uint32_t number) const {
        const std::size_t index = FarIndex(number);
        const bool found = index < farNumbers.size() && farNumbers[index] == number;
        return found ? farSlots[index] : UnknownField;
    }

    std::uint32_t directCount = 0;
    std::unique_ptr<Slot[]> directSlots;
    // Fields come by ascending number, and so do these.
    std::vector<std::uint32_t> farNumbers;
    std::unique_ptr<Slot[]> farSlots;
};

const Plan& PlanOf(const RecordType& type) {
    struct Plans {
        std::mutex mutex;
        std::unordered_map<const RecordType*, std::unique_ptr<Plan>> byType;

        // A type is entered before its fields are planned, which ends the walk of one that
        // contains itself.
        const Plan* Make(const RecordType& type) {
            std::unique_ptr<Plan>& plan = byType[&type];
            if (!plan) {
                plan = std::make_unique<Plan>(type);
                plan->Fill([this](const RecordType& sub) { return Make(sub); });
            }
            return plan.get();
        }
    };
    // Never freed, like the record types themselves: a thread may decode while the process ends.
    static auto* const plans = new Plans;
    const std::scoped_lock lock(plans->mutex);
    return *plans->Make(type);
}

// For a whole message, of which a thread decodes few types over and over.
const Plan& CachedPlanOf(const RecordType& type) {
    struct Remembered {
        const RecordType* type = nullptr;
        const Plan* plan = nullptr;
    };
    constexpr std::size_t Slots = 64;
    thread_local std::array<Remembered, Slots> remembered;
    Remembered& slot = remembered[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % Slots];
    if (slot.type != &type) {
        slot = {&type, &PlanOf(type)};
    }
    return *slot.plan;
}

template <class V>
void ResetField(const RecordField& field, void* record) {
    if (field.repeated) {
        field.In<List<V>>(record).Clear();
    } else {
        field.In<V>(record) = V();
    }
}

template <>
void ResetField<Ref<Object>>(const RecordField& field, void* record) {
    if (!field.repeated) {
        MessagePool::Recycle(*field.recordType, std::move(field.In<Ref<Object>>(record)));
        return;
    }
    // A copy, since a running loop may still hold the list's own storage.
    List<Ref<Object>> old = field.In<List<Ref<Object>>>(record);
    field.In<List<Ref<Object>>>(record).Clear();
    for (Ref<Object>& box : old) {
        MessagePool::Recycle(*field.recordType, std::move(box));
    }
}

void Reset(const RecordType& type, void* record) {
    for (const RecordField& field : type.Fields()) {
        VisitKind(field.kind, [&]<class V>() { ResetField<V>(field, record); });
    }
}

// `pooled` says whether the pool had idle records when the message began. Most often it has none,
// and then every record is new without asking.
Ref<Object> BlankRecord(const RecordType& type, bool pooled) {
    if (pooled) {
        if (Ref<Object> box = MessagePool::TakeIdle(type)) {
            Reset(type, RecordType::DataOf(box.Get()));
            return box;
        }
    }
    return type.Create();
}

// A bad byte becomes the replacement character, so that the rest of the client can trust its texts.
void AssignText(std::string& text, std::string_view bytes) {
    const bool plain = std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; });
    if (plain || Utf8::IsValid(bytes)) {
        text.assign(bytes);
    } else {
        text = Utf8::Encode(Utf8::Decode(bytes));
    }
}

template <class V>
V& FieldAt(void* record, const Slot& slot) {
    return *reinterpret_cast<V*>(static_cast<char*>(record) + slot.offset);
}

template <class V>
void ReadPackedValues(List<V>& list, const char* at, const char* end) {
    if constexpr (std::is_same_v<V, float>) {
        list.Reserve(list.Count() + static_cast<int>((end - at) / sizeof(float)));
        for (; at != end; at += sizeof(float)) {
            if (end - at < static_cast<std::ptrdiff_t>(sizeof(float))) {
                PastTheEnd();
            }
            float value = 0;
            std::memcpy(&value, at, sizeof value);
            list.Add(value);
        }
    } else {
        // Every number ends in the one byte of it that lacks the high bit.
        const auto last = [](char byte) { return static_cast<std::uint8_t>(byte) < 0x80; };
        list.Reserve(list.Count() + static_cast<int>(std::count_if(at, end, last)));
        while (at != end) {
            const VarintRead read = ReadVarint(at, end);
            list.Add(static_cast<V>(read.value));
            at = read.next;
        }
    }
}

// A list of numbers in one length.
[[gnu::noinline]] const char* ReadPacked(std::uint8_t op, void* record, const Slot& slot,
                                         const char* at, const char* end) {
    const Delimited packed = ReadDelimited(at, end);
    switch (op) {
    case Case(Op::Int32s, Length):
        ReadPackedValues(FieldAt<List<int>>(record, slot), packed.begin, packed.end);
        break;
    case Case(Op::Int64s, Length):
        ReadPackedValues(FieldAt<List<std::int64_t>>(record, slot), packed.begin, packed.end);
        break;
    case Case(Op::Bools, Length):
        ReadPackedValues(FieldAt<List<bool>>(record, slot), packed.begin, packed.end);
        break;
    default:
        ReadPackedValues(FieldAt<List<float>>(record, slot), packed.begin, packed.end);
        break;
    }
    return packed.end;
}

// The tag of a field in the usual, shortest form.
struct TagBytes {
    explicit TagBytes(std::uint32_t number) {
        std::uint32_t tag = number << detail::WireTypeBits | static_cast<std::uint32_t>(Length);
        for (; tag >= 0x80; tag >>= 7) {
            bytes[size++] = static_cast<char>(tag | 0x80);
        }
        bytes[size++] = static_cast<char>(tag);
    }

    // Whether the bytes at `at` begin with this tag, and hold more.
    bool StartsAt(const char* at, const char* end) const {
        return end - at > size &&
               (size == 1 ? *at == bytes[0] : std::memcmp(at, bytes.data(), size) == 0);
    }

    std::array<char, 5> bytes{};
    int size = 0;
};

// Reads the values of a list that follow each other under one tag, the first of whose tag has been
// read. They wait in a stack of the thread's, and the list takes its room once, when the last value
// of the run is about to be read. That value lies after the list's storage, which then cannot free
// into the end of the heap: that end would shrink and grow again with each message.
template <class V, class ReadValue>
const char* ReadRun(List<V>& list, std::uint32_t number, const char* at, const char* end,
                    ReadValue readValue) {
    thread_local std::vector<V> waiting;
    const std::size_t base = waiting.size();
    struct Unwind {
        std::size_t base;
        ~Unwind() { waiting.resize(base); }
    } const unwind{base};
    const TagBytes tag(number);
    for (;;) {
        const Delimited bytes = ReadDelimited(at, end);
        at = bytes.end;
        if (!tag.StartsAt(at, end)) {
            list.Reserve(list.Count() + static_cast<int>(waiting.size() - base) + 1);
            for (V* value = waiting.data() + base; value != waiting.data() + waiting.size();
                 ++value) {
                list.Add(std::move(*value));
            }
            list.Add(readValue(bytes));
            return at;
        }
        waiting.emplace_back(readValue(bytes));
        at += tag.size;
    }
}

[[gnu::noinline]] const char* ReadTextRun(std::uint8_t op, void* record, const Slot& slot,
                                          std::uint32_t number, const char* at, const char* end) {
    const bool text = op == Case(Op::Texts, Length);
    return ReadRun(FieldAt<List<std::string>>(record, slot), number, at, end,
                   [&](std::string_view bytes) {
                       std::string value;
                       if (text) {
                           AssignText(value, bytes);
                       } else {
                           value.assign(bytes);
                       }
                       return value;
                   });
}

void ReadFields(const Plan& plan, void* record, const char* at, const char* end, int depth,
                bool pooled);

// One whose bytes are there.
Ref<Object> ReadSubRecord(const Plan& plan, Delimited bytes, int depth, bool pooled) {
    const int deeper = Deeper(depth);
    Ref<Object> box = BlankRecord(plan.type, pooled);
    ReadFields(plan, RecordType::DataOf(box.Get()), bytes.begin, bytes.end, deeper, pooled);
    return box;
}

[[gnu::noinline]] const char* ReadRecordRun(void* record, const Slot& slot, std::uint32_t number,
                                            const char* at, const char* end, int depth,
                                            bool pooled) {
    return ReadRun(FieldAt<List<Ref<Object>>>(record, slot), number, at, end, [&](Delimited bytes) {
        return ReadSubRecord(*slot.plan, bytes, depth, pooled);
    });
}

void ReadFields(const Plan& plan, void* record, const char* at, const char* end, int depth,
                bool pooled) {
    while (at != end) {
        std::uint32_t number = 0;
        std::uint32_t wireType = 0;
        const Slot* slot = nullptr;
        if (const auto first = static_cast<std::uint8_t>(*at); first < 0x80) {
            number = first >> detail::WireTypeBits;
            wireType = first & WireTypeMask;
            slot = &plan.direct[number];
            ++at;
        } else {
            const Tag tag = ReadTag(at, end);
            number = tag.number;
            wireType = tag.wireType;
            slot = &plan.At(number);
            at = tag.next;
        }
        switch (const auto op = static_cast<std::uint8_t>(slot->op | wireType)) {
        case Case(Op::Int32, Varint): {
            const VarintRead read = ReadVarint(at, end);
            FieldAt<int>(record, *slot) = static_cast<int>(read.value);
            at = read.next;
            break;
        }
        case Case(Op::Int64, Varint): {
            const VarintRead read = ReadVarint(at, end);
            FieldAt<std::int64_t>(record, *slot) = static_cast<std::int64_t>(read.value);
            at = read.next;
            break;
        }
        case Case(Op::Bool, Varint): {
            const VarintRead read = ReadVarint(at, end);
            FieldAt<bool>(record, *slot) = read.value != 0;
            at = read.next;
            break;
        }
        case Case(Op::Float, Fixed32):
            if (end - at < static_cast<std::ptrdiff_t>(sizeof(float))) {
                PastTheEnd();
            }
            std::memcpy(&FieldAt<float>(record, *slot), at, sizeof(float));
            at += sizeof(float);
            break;
        case Case(Op::Text, Length): {
            const Delimited bytes = ReadDelimited(at, end);
            AssignText(FieldAt<std::string>(record, *slot), bytes);
            at = bytes.end;
            break;
        }
        case Case(Op::Bytes, Length): {
            const Delimited bytes = ReadDelimited(at, end);
            FieldAt<std::string>(record, *slot).assign(bytes.begin, bytes.end);
            at = bytes.end;
            break;
        }
        case Case(Op::Record, Length): {
            const Delimited bytes = ReadDelimited(at, end);
            FieldAt<Ref<Object>>(record, *slot) = ReadSubRecord(*slot->plan, bytes, depth, pooled);
            at = bytes.end;
            break;
        }
        case Case(Op::Int32s, Varint): {
            const VarintRead read = ReadVarint(at, end);
            FieldAt<List<int>>(record, *slot).Add(static_cast<int>(read.value));
            at = read.next;
            break;
        }
        case Case(Op::Int64s, Varint): {
            const VarintRead read = ReadVarint(at, end);
            FieldAt<List<std::int64_t>>(record, *slot).Add(static_cast<std::int64_t>(read.value));
            at = read.next;
            break;
        }
        case Case(Op::Bools, Varint): {
            const VarintRead read = ReadVarint(at, end);
            FieldAt<List<bool>>(record, *slot).Add(read.value != 0);
            at = read.next;
            break;
        }
        case Case(Op::Floats, Fixed32): {
            if (end - at < static_cast<std::ptrdiff_t>(sizeof(float))) {
                PastTheEnd();
            }
            float value = 0;
            std::memcpy(&value, at, sizeof value);
            FieldAt<List<float>>(record, *slot).Add(value);
            at += sizeof(float);
            break;
        }
        case Case(Op::Int32s, Length):
        case Case(Op::Int64s, Length):
        case Case(Op::Bools, Length):
        case Case(Op::Floats, Length):
            at = ReadPacked(op, record, *slot, at, end);
            break;
        case Case(Op::Texts, Length):
        case Case(Op::Bytess, Length):
            at = ReadTextRun(op, record, *slot, number, at, end);
            break;
        case Case(Op::Records, Length):
            at = ReadRecordRun(record, *slot, number, at, end, depth, pooled);
            break;
        default:
            // An unknown field, or a known one in another wire type.
            if (number == 0) {
                Malformed("a tag has no field number");
            }
            at = Skip(at, end, number, wireType, depth);
            break;
        }
    }
}

void ReadRecord(const Plan& plan, void* record, std::string_view bytes, bool pooled) {
    try {
        ReadFields(plan, record, bytes.data(), bytes.data() + bytes.size(), 0, pooled);
    } catch (const DecodeError& error) {
        throw DecodeError(Format("malformed {0}: {1}", plan.type.name, error.what()));
    }
}

}  // namespace

void MergeFrom(const RecordType& type, void* record, std::string_view bytes) {
    Reset(type, record);
    ReadRecord(CachedPlanOf(type), record, bytes, MessagePool::HasIdle());
}

AnyMessage Decode(const RecordType& type, std::string_view bytes) {
    const Plan& plan = CachedPlanOf(type);
    const bool pooled = MessagePool::HasIdle();
    AnyMessage message(type, BlankRecord(type, pooled));
    ReadRecord(plan, message.Data(), bytes, pooled);
    return message;
}

List<Ref<Object>> DecodeRows(const RecordType& rowType, std::string_view bytes) {
    const RecordField field{
        .number = 1, .kind = FieldKind::Record, .repeated = true, .recordType = &rowType};
    // It lives on the stack, so its plan is not kept.
    const RecordType file{.name = rowType.name, .fields = &field, .fieldCount = 1};
    Plan plan(file);
    plan.Fill([](const RecordType& sub) { return &PlanOf(sub); });
    List<Ref<Object>> rows;
    ReadRecord(plan, &rows, bytes, MessagePool::HasIdle());
    return rows;
}

}  // namespace r47
