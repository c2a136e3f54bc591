/*
 * Checks the client header and the chat login snapshot that the store builds from its login,
 * package, guild and user data. The tests write into the store through references, ask for a
 * header or a snapshot, and compare it field by field. One header first goes through a Thrift
 * buffer, so that its presence flags can be read as a receiver would find them. Header and
 * snapshot are values: a change made to the store later must not show in one taken before.
 */
#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <memory>

#include "framework/CCNative.h"
#include "game/GlobalData.h"
#include "net/ChatLoginSource.h"
#include "tests/game/StoreTest.h"

namespace {

using clubsim::structs::structClientInfo;

using ClientInfoTest = storetest::StoreTest;

// Writes the header and reads it back, so presence flags show what the wire carried.
structClientInfo throughTheWire(const structClientInfo& header) {
    // One memory buffer serves as both ends: read takes out what write put in. The record read
    // into starts fresh, so a flag set in it comes from a field met in the buffer, not from the
    // sender's object.
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    header.write(&protocol);
    structClientInfo read;
    read.read(&protocol);
    return read;
}

TEST_F(ClientInfoTest, EveryFieldComesFromItsSourceAtTheMomentOfTheRequest) {
    // A reference into the store, so the assignments made through it further down count as a later
    // login.
    auto& login = store->getAccountSystem().ActiveLoginInfo;
    login.GameToken = "game-token-1";
    login.UserId = 4711;
    login.AccountId = "account-guid";
    store->getPackageSpecial().ChannelName = "tvstore";
    store->setServerUDID("udid-9");

    const structClientInfo header = throughTheWire(store->makeClientInfo());
    EXPECT_EQ(header.Token, "game-token-1");
    EXPECT_EQ(header.Version, "1.2.0");
    EXPECT_EQ(header.Version, store->getVersion());
    EXPECT_EQ(header.UserId, 4711);
    EXPECT_EQ(header.Channel, "tvstore");
    EXPECT_EQ(header.Device, CCNative::getDeviceModelAndOs());
    EXPECT_EQ(header.Device, "") << "this build reports no device text";
    EXPECT_EQ(header.UDID, "udid-9");
    EXPECT_EQ(header.AccountId, "account-guid");
    const auto& present = header.__isset;
    // Device is empty and still counts as present: an empty text is written like any other.
    EXPECT_TRUE(present.Token && present.Version && present.UserId && present.Channel && present.Device &&
                present.UDID && present.AccountId)
        << "all seven fields go on the wire";

    // A later login changes the next header, never one already made.
    structClientInfo earlier = store->makeClientInfo();
    login.GameToken = "game-token-2";
    login.UserId = 815;
    EXPECT_EQ(earlier.Token, "game-token-1");
    EXPECT_EQ(store->makeClientInfo().Token, "game-token-2");
    EXPECT_EQ(store->makeClientInfo().UserId, 815);
}

TEST_F(ClientInfoTest, BeforeAnyLoginTheHeaderCarriesTheVersionAndChannelOnly) {
    store->getPackageSpecial().ChannelName = "tvstore";
    const structClientInfo header = store->makeClientInfo();
    EXPECT_EQ(header.Token, "");
    EXPECT_EQ(header.AccountId, "");
    EXPECT_EQ(header.UDID, "");
    EXPECT_EQ(header.UserId, -1) << "the active login's user id: nobody is logged in";
    EXPECT_EQ(header.Version, "1.2.0");
    EXPECT_EQ(header.Channel, "tvstore");
}

TEST_F(ClientInfoTest, TheChatClientGetsACopyOfTheLoginTakenOnTheMainThread) {
    // The store itself is the current source. The pointers are compared as ChatLoginSource,
    // because a base part can lie at another address than the whole object.
    EXPECT_EQ(&tq::ChatLoginSource::current(), static_cast<tq::ChatLoginSource*>(store));
    auto& login = store->getAccountSystem().ActiveLoginInfo;
    login.GameToken = "game-token-1";
    login.UserId = 4711;
    login.UserName = "Club";
    login.Profile = "p1.png";
    login.ServerId = 3;
    store->getMyGuild().GuildBase.Id = 88;
    store->getUserbase().Level = 21;
    store->getUserbase().VIP = 4;

    const tq::ChatLoginSnapshot snapshot = tq::ChatLoginSource::current().chatLogin();
    // Changed after the snapshot was taken: "Club" below shows that the snapshot holds its own
    // text.
    login.UserName = "changed after the hand-over";
    EXPECT_EQ(snapshot.token, "game-token-1");
    EXPECT_EQ(snapshot.version, "1.2.0");
    EXPECT_EQ(snapshot.userId, 4711);
    EXPECT_EQ(snapshot.userName, "Club");
    EXPECT_EQ(snapshot.profile, "p1.png");
    EXPECT_EQ(snapshot.serverId, 3);
    EXPECT_EQ(snapshot.unionId, 88);
    EXPECT_EQ(snapshot.level, 21);
    EXPECT_EQ(snapshot.vip, 4);
}

}  // namespace
