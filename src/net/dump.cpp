/*
 * Renders a record as text: its type name, then its fields in braces. Fields walks the record's
 * fields, Values adds a list's brackets, and Value prints one element, going back into Fields for
 * a nested record. All append to the same string, so the order of calls is the order of output.
 */
#include "base/format.h"
#include "net/field_access.h"
#include "net/record.h"

namespace r47 {
namespace {

class Dumper {
public:
    void Fields(const RecordType& type, const void* record) {
        text += '{';
        // A nested record appends to the same text, so its first field is known by the length
        // here, not by the text being empty.
        const std::size_t start = text.size();
        for (const RecordField& field : type.Fields()) {
            VisitValues(field, record, [&](auto values) {
                if (!values.empty()) {
                    text += Format("{0}{1}: ", text.size() == start ? "" : ", ", field.name);
                    Values(field, values);
                }
            });
        }
        text += '}';
    }

    std::string text;

private:
    template <class V>
    void Values(const RecordField& field, std::span<const V> values) {
        // One mask stands for a whole list, so its element count stays hidden too.
        if (field.secret) {
            text += "***";
            return;
        }
        text += field.repeated ? "[" : "";
        for (const V& value : values) {
            text += &value == values.data() ? "" : ", ";
            Value(field, value);
        }
        text += field.repeated ? "]" : "";
    }

    template <class Number>
    void Value(const RecordField& field, Number number) {
        text += field.enumType ? detail::FormatEnum(*field.enumType, number, {}) : ToString(number);
    }

    void Value(const RecordField& field, const std::string& value) {
        if (field.kind == FieldKind::Bytes) {
            text += Format("<{0} bytes>", value.size());
            return;
        }
        text += '"';
        for (const char character : value) {
            // Where char is signed, bytes from 0x80 up would compare below a space without this
            // cast, and UTF-8 text would come out escaped.
            const auto code = static_cast<unsigned char>(character);
            if (code < ' ') {
                text += Format("\\x{0:X2}", code);
            } else {
                text += character == '"' || character == '\\' ? "\\" : "";
                text += character;
            }
        }
        text += '"';
    }

    void Value(const RecordField& field, const Ref<Object>& box) {
        // The limit also ends the walk of a record that contains itself.
        if (!box || depth_ == MaxRecordDepth) {
            text += box ? "{...}" : "null";
            return;
        }
        ++depth_;
        Fields(*field.recordType, RecordType::DataOf(box.Get()));
        --depth_;
    }

    int depth_ = 0;
};

}  // namespace

std::string Dump(MessageView record) {
    Dumper dumper;
    dumper.Fields(record.Type(), record.Data());
    return Format("{0} {1}", record.Type().name, dumper.text);
}

}  // namespace r47
