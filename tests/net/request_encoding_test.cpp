// Every request record of the catalogue encodes into exactly its own binary encoding.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "all_record_headers.h"
#include "codec/Thriftserialize.h"
#include "net/RequestCatalogue.h"
#include "platform/engine/Log.h"
#include "tests/codec/FilledRecords.h"

namespace {

// One line of the catalogue: a record with every field filled, long enough to outgrow the first
// 1,024-byte buffer, and a record at its defaults, each encoded twice.
template <int Code>
void checkRequestLine(const char* call) {
    using Record = tq::RequestFor<Code>;
    SCOPED_TRACE(std::to_string(Code) + " " + call);
    const Record record = filled::make<Record>(std::string(1100, 'r'));
    const Record before = record;
    const std::string own = filled::ownEncoding(record);
    ASSERT_GT(own.size(), 1024u);

    int length = -1;
    const boost::shared_array<char> body = Thriftserialize::serialize(&record, &length);
    ASSERT_TRUE(body);
    ASSERT_EQ(size_t(length), own.size());
    EXPECT_EQ(std::string(body.get(), size_t(length)), own);
    EXPECT_TRUE(record == before);

    int again = -1;
    const boost::shared_array<char> second = Thriftserialize::serialize(&record, &again);
    EXPECT_EQ(std::string(second.get(), size_t(again)), own);

    // A record left at its defaults still writes every field and ends with the stop byte.
    const Record empty;
    int emptyLength = 0;
    const boost::shared_array<char> emptyBody = Thriftserialize::serialize(&empty, &emptyLength);
    EXPECT_EQ(std::string(emptyBody.get(), size_t(emptyLength)), filled::ownEncoding(empty));
    ASSERT_GT(emptyLength, 1);
    EXPECT_EQ(emptyBody[emptyLength - 1], '\0');
}

TEST(RequestEncodingTest, EveryRequestOfTheCatalogueEncodesAsTheRecordItself) {
    engine::Log::startCapture();
    std::set<std::string> records;
    int lines = 0;
#define CLUBSIM_REQUEST(code, call, record) \
    checkRequestLine<code>(#call);          \
    records.insert(#record);                \
    ++lines;
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST
    EXPECT_EQ(records.size(), 158u);
    EXPECT_EQ(size_t(lines), tq::requestCallCount());
    EXPECT_FALSE(engine::Log::contains("serialize failed"));
    engine::Log::stopCapture();
    engine::Log::clearCaptured();
}

TEST(RequestEncodingTest, TheHelpCallRecordGoesOutUnderBothOfItsCodes) {
    static_assert(std::is_same_v<tq::RequestFor<46>, clubsim::transport::callHelp::Request>);
    static_assert(std::is_same_v<tq::RequestFor<47>, clubsim::transport::callHelp::Request>);
    static_assert(std::is_same_v<tq::RequestFor<55>, clubsim::transport::getLeaderBoard::Request>);
    ASSERT_NE(tq::findRequestCall(47), nullptr);
    EXPECT_STREQ(tq::findRequestCall(47)->call, "getHelpRemainTime");
    EXPECT_STREQ(tq::findRequestCall(47)->record, "callHelp");
    // Form-encoded and plain GET calls take no binary body.
    EXPECT_EQ(tq::findRequestCall(106), nullptr);
    EXPECT_EQ(tq::findRequestCall(112), nullptr);
    EXPECT_EQ(tq::findRequestCall(178), nullptr);
}

}  // namespace
