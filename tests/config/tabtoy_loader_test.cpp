/*
 * Drives the table loader with bytes held in memory. The fixture hands it a provider over a map
 * that starts with an empty entry for each known table; a test fills in rows, then touches an
 * accessor, which loads the tables if none are held. Counting the provider's calls shows when a
 * load really happens.
 */
#include "config/tabtoy_loader.h"

#include "config/tables/common.h"
#include "net/codec.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using namespace std::string_literals;

// Puts a tag byte and a length before the encoded row. The length takes a single byte, so the row
// must stay under 128 bytes for it to be a valid protobuf varint.
std::string Row(MessageView row) {
    const std::string bytes = Encode(row);
    return "\x0A"s + static_cast<char>(bytes.size()) + bytes;
}

class TabtoyLoaderTest : public testing::Test {
protected:
    TabtoyLoaderTest() {
        for (const TableInfo& table : ConfigFacade::Tables()) {
            files.Add(table.name, "");
        }
        TabtoyLoader::SetBytesProvider(Unowned([this] {
            ++reads;
            return files;
        }));
    }

    TableBytes files;
    int reads = 0;
};

TEST_F(TabtoyLoaderTest, ReadsEveryTableOnceOnFirstUse) {
    const std::string strayFields = "\x08\x05\x12\x01x";
    files["TipMsg"] = Row(TipMsgDefine{.id = 7}) + strayFields + Row(TipMsgDefine{.id = 3});
    files["GlobalConfig"] = Row(GlobalConfigDefine{.recallId = 9});
    // A name that matches no table is not decoded, just listed in the log with its size in bytes.
    files.Add("NoTable", "\xFF\xFF");
    EXPECT_EQ(reads, 0);

    const auto idOf = [](const Ref<TipMsgDefine>& tip) { return tip->id; };
    EXPECT_EQ(TabtoyLoader::Config().TipMsg.Select(idOf), List({7, 3}));
    EXPECT_EQ(TabtoyLoader::GlobalConfig()->recallId, 9);
    // Its table is empty, so there is no first row to return.
    EXPECT_THROW(TabtoyLoader::HeroesWarConfig(), RangeError);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(ConfigFacade::Tables().size(), 258u);
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, "TabtoyLoader GlobalConfig(4),Activity(0),"));
    EXPECT_TRUE(TestLog::Has(LogLevel::Info, ",ZeroPack(0),NoTable(2)"));
}

TEST_F(TabtoyLoaderTest, RowsOutliveAnUnload) {
    files["GlobalConfig"] = Row(GlobalConfigDefine{.recallId = 1});
    const Ref<GlobalConfigDefine> old = TabtoyLoader::GlobalConfig();
    files["GlobalConfig"] = Row(GlobalConfigDefine{.recallId = 2});
    TabtoyLoader::UnLoad();
    EXPECT_EQ(TabtoyLoader::GlobalConfig()->recallId, 2);
    EXPECT_EQ(old->recallId, 1);
}

TEST_F(TabtoyLoaderTest, AMissingTableFailsEveryAccessUntilItIsThere) {
    TestLog::ExpectError("配置的数据文件找不到");
    files.Remove("ZeroPack");
    EXPECT_THAT(TabtoyLoader::Config, Fails<KeyError>("ZeroPack"));
    // A failed load is not remembered, so the second access tries again and logs a second error.
    EXPECT_THROW(TabtoyLoader::Config(), KeyError);
    EXPECT_EQ(TestLog::Lines(LogLevel::Error).Count(), 2);
    files.Add("ZeroPack", "");
    EXPECT_TRUE(TabtoyLoader::Config().ZeroPack.IsEmpty());
}

TEST_F(TabtoyLoaderTest, AFailedReloadKeepsTheEarlierTables) {
    TestLog::ExpectError("数据文件和包装类不匹配");
    files["TipMsg"] = Row(TipMsgDefine{.id = 7});
    TabtoyLoader::Load();
    // The length prefix now promises one byte more than is left.
    files["TipMsg"].pop_back();
    EXPECT_THAT(TabtoyLoader::Load, Fails<DecodeError>("TipMsg"));
    EXPECT_EQ(TabtoyLoader::Config().TipMsg.First()->id, 7);
}

TEST_F(TabtoyLoaderTest, FailsWithoutAProvider) {
    TestLog::ExpectError("configNameList 尚未初始化");
    TestLog::ExpectError("数据文件和包装类不匹配");
    TabtoyLoader::SetBytesProvider(nullptr);
    EXPECT_THROW(TabtoyLoader::Config(), NullError);
}

}  // namespace
}  // namespace r47
