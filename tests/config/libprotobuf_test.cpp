// Holds the generated field tables and the codec against libprotobuf, which reads the same schemas.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <fstream>
#include <random>

#include "config/config_facade.h"
#include "net/codec.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;

class LibprotobufTest : public testing::Test {
protected:
    // BuildFile needs the imports of a file to be in the pool already, so the descriptor set has
    // to list them first. The count takes in top-level messages of three folders only, and other
    // files are built just so that imports resolve.
    void SetUp() override {
        std::ifstream file(R47_DESCRIPTOR_SET, std::ios::binary);
        pb::FileDescriptorSet set;
        ASSERT_TRUE(set.ParseFromIstream(&file));
        for (const pb::FileDescriptorProto& proto : set.file()) {
            ASSERT_TRUE(pool_.BuildFile(proto)) << proto.name();
            if (proto.name().starts_with("wire/") || proto.name().starts_with("tables/") ||
                proto.name().starts_with("im/")) {
                recordCount += proto.message_type_size();
            }
        }
    }

    // The caller owns the message, but its descriptor and prototype belong to the fixture, so it
    // must not outlive the test. An unknown name throws instead of returning null.
    std::unique_ptr<pb::Message> NewStock(const std::string& fullName) {
        const pb::Descriptor* descriptor = pool_.FindMessageTypeByName(fullName);
        if (!descriptor) {
            throw KeyError(fullName);
        }
        return std::unique_ptr<pb::Message>(factory_.GetPrototype(descriptor)->New());
    }

    // Gives both the same random values. Our fields are found by name, theirs by descriptor.
    void Fill(pb::Message& stock, const RecordType& type, void* record, int depth = 0) {
        const pb::Descriptor& descriptor = *stock.GetDescriptor();
        // ASSERT macros return from the enclosing function, which therefore has to stay void.
        ASSERT_EQ(descriptor.field_count(), static_cast<int>(type.fieldCount));
        for (int i = 0; i < descriptor.field_count(); ++i) {
            const Field* field = descriptor.field(i);
            const RecordField* ours = type.FindField(field->name());
            ASSERT_TRUE(ours && ours->repeated == field->is_repeated()) << field->full_name();
            // Beyond depth 3 nothing is filled, which ends the recursion for types that contain
            // themselves. Above that a field stays unset one time in four, and a repeated one
            // otherwise gets 1 to 3 values.
            const int count = depth > 3 || random_() % 4 == 0 ? 0
                              : ours->repeated                ? 1 + random_() % 3
                                                              : 1;
            for (int n = 0; n < count; ++n) {
                AddValue(stock, field, *ours, record, depth);
            }
        }
    }

    int recordCount = 0;

private:
    void AddValue(pb::Message& stock, const Field* field, const RecordField& ours, void* record,
                  int depth) {
        using R = pb::Reflection;
        const R& reflection = *stock.GetReflection();
        // V picks the type through which the record's memory is accessed, so it must be exactly
        // the type of our field. That is why the callers cast their values first.
        const auto keep = [&]<class V>(V value) {
            (ours.repeated ? ours.In<List<V>>(record).Add({}) : ours.In<V>(record)) = value;
        };
        // Takes both reflection setters as member pointers and calls the one that fits, so that
        // both sides receive the same value.
        const auto put = [&](auto value, auto set, auto add) {
            (reflection.*(ours.repeated ? add : set))(&stock, field, value);
            keep(value);
        };
        // Numbers of every length, of both signs, and now and then zero.
        const std::int64_t number = static_cast<std::int64_t>(random_()) >> (random_() % 64);
        switch (field->cpp_type()) {
        case Field::CPPTYPE_INT32:
            return put(static_cast<int>(number), &R::SetInt32, &R::AddInt32);
        case Field::CPPTYPE_INT64:
            return put(number, &R::SetInt64, &R::AddInt64);
        case Field::CPPTYPE_FLOAT:
            return put(static_cast<float>(number) / 7, &R::SetFloat, &R::AddFloat);
        case Field::CPPTYPE_BOOL:
            // Compares with zero because the remainder of a negative odd number is -1, as for -3.
            return put(number % 2 != 0, &R::SetBool, &R::AddBool);
        case Field::CPPTYPE_ENUM:
            // The remainder runs from -8 to 8, so numbers without an enum name can occur too.
            return put(static_cast<int>(number % 9), &R::SetEnumValue, &R::AddEnumValue);
        case Field::CPPTYPE_STRING:
            // Bytes fields share this C++ type with strings, but only strings must be valid UTF-8.
            return put(RandomText(field->type() == Field::TYPE_BYTES), &R::SetString,
                       &R::AddString);
        // Everything else is treated as a nested message, so a field of another scalar type, such
        // as double, would need its own case.
        default:
            const Ref<Object> box = ours.recordType->Create();
            Fill(ours.repeated ? *reflection.AddMessage(&stock, field)
                               : *reflection.MutableMessage(&stock, field),
                 *ours.recordType, RecordType::DataOf(box.Get()), depth + 1);
            keep(box);
        }
    }

    std::string RandomText(bool anyBytes) {
        // These take 1, 1, 2, 3 and 4 bytes in UTF-8, and the first is a zero byte that must not
        // end the text.
        constexpr char32_t Characters[] = {0, U'a', U'é', U'魏', U'🐎'};
        std::string text;
        // Mostly 0 to 4 characters, but one time in eight up to 89, so that some texts pass 127
        // bytes and need a length prefix of two bytes.
        for (int length = random_() % (random_() % 8 == 0 ? 90 : 5); length > 0; --length) {
            text += anyBytes ? std::string(1, static_cast<char>(random_()))
                             : Utf8::Encode(Characters[random_() % std::size(Characters)]);
        }
        return text;
    }

    // Default seeding is fixed, so a failing run can be repeated with the same values.
    std::mt19937_64 random_;
    // Declared before the factory so that it is destroyed after it: the factory's messages refer
    // to descriptors in this pool.
    pb::DescriptorPool pool_;
    pb::DynamicMessageFactory factory_;
};

TEST_F(LibprotobufTest, AgreesOnRandomInstancesOfEveryType) {
    // Catches a schema message that has no record type. The opposite case throws in NewStock.
    ASSERT_EQ(RecordType::All().Count(), recordCount);
    for (const RecordType* type : RecordType::All()) {
        for (int round = 0; round < 6; ++round) {
            const auto stock = NewStock(Format("{0}.{1}", type->package, type->name));
            const AnyMessage ours(*type, type->Create());
            Fill(*stock, *type, ours.Data());
            const std::string bytes = stock->SerializeAsString();
            // Equal bytes require the same field order and the same choice of which values to
            // leave out.
            ASSERT_EQ(Encode(ours), bytes) << Dump(ours);
            // Different values have different encodings, so this compares the decoded values.
            ASSERT_EQ(Encode(Decode(*type, bytes)), bytes) << Dump(ours);
        }
    }
}

TEST_F(LibprotobufTest, EachTableFileLandsInItsOwnList) {
    TableBytes files;
    Dict<std::string, std::string> rows;
    for (const TableInfo& table : ConfigFacade::Tables()) {
        const auto file = NewStock(Format("r47.tables.{0}_ConfDefine", table.name));
        const AnyMessage row(*table.rowType, table.rowType->Create());
        // Field 0 of the file message is its repeated list of rows. One row is added and filled
        // together with ours.
        Fill(*file->GetReflection()->AddMessage(file.get(), file->GetDescriptor()->field(0)),
             row.Type(), row.Data());
        files.Add(table.name, file->SerializeAsString());
        rows.Add(table.name, Encode(row));
    }
    ConfigFacade config(files);
    for (const TableInfo& table : ConfigFacade::Tables()) {
        // A file that landed in another table's list would leave this one without its row.
        ASSERT_EQ(config.RowsOf(table).Count(), 1) << table.name;
        EXPECT_EQ(Encode(AnyMessage(*table.rowType, config.RowsOf(table)[0])), rows[table.name]);
    }
}

}  // namespace
}  // namespace r47
