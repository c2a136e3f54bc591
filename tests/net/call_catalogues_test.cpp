// The request and answer catalogues agree with the server call list: every code they name is a
// call, under that call's name, and each list is kept in ascending code order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "codec/ResponseCatalogue.h"
#include "net/RequestCatalogue.h"
#include "net/ServerCalls.h"

namespace {

using Thriftserialize::CatalogueLine;

// Lines whose record belongs to another call, by code.
std::map<int, std::string> borrowedRecords(const CatalogueLine* begin, const CatalogueLine* end) {
    std::map<int, std::string> borrowed;
    int previous = -2;
    for (const CatalogueLine* line = begin; line != end; ++line) {
        SCOPED_TRACE(line->code);
        EXPECT_GT(line->code, previous);
        previous = line->code;
        const tq::ServerCall* call = tq::findServerCall(line->code);
        if (!call) {
            ADD_FAILURE() << "no server call " << line->code;
            continue;
        }
        EXPECT_STREQ(line->call, call->name);
        if (std::string(line->record) != line->call) borrowed[line->code] = line->record;
    }
    return borrowed;
}

TEST(CallCataloguesTest, RequestsNameServerCallsAndOnlyTheHelpTimeBorrowsARecord) {
    EXPECT_EQ(tq::requestCallCount(), 159u);
    const auto borrowed = borrowedRecords(tq::requestCallsBegin(), tq::requestCallsEnd());
    EXPECT_EQ(borrowed, (std::map<int, std::string>{{47, "callHelp"}}));
}

TEST(CallCataloguesTest, AnswersNameServerCallsAndFourReadAnotherRecord) {
    EXPECT_EQ(Thriftserialize::responseCallCount(), 156u);
    const auto borrowed =
        borrowedRecords(Thriftserialize::responseCallsBegin(), Thriftserialize::responseCallsEnd());
    EXPECT_EQ(borrowed, (std::map<int, std::string>{{43, "getFriendRequests"},
                                                    {47, "callHelp"},
                                                    {99, "receiveTaskRewards"},
                                                    {112, "getAvatarSymbol"}}));
}

}  // namespace
