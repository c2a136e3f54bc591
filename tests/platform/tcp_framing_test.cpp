// The frame heads of the chat stream and the reader that cuts a stream into payloads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tcp/FrameCodec.h"
#include "platform/tcp/FrameError.h"
#include "platform/tcp/FrameReader.h"

namespace {

using tcp::FrameCodec;
using tcp::FrameError;
using tcp::FrameReader;
using Bytes = std::vector<uint8_t>;

// Covers both directions of the head format. Sizes up to 253 are the single head byte itself, 0xFE
// announces a 2-byte little-endian size and 0xFF an 8-byte one. 0xFE and 0xFF are therefore
// markers, which is why 254 is the first size that needs a longer head.
TEST(TcpFraming, PayloadSizesGetTheShortestHead) {
    struct Case {
        uint64_t size;
        Bytes head;
    };
    // The rows sit on both sides of each change of form. The last uses a different value in every
    // size byte, so a wrong byte order shows up: 0x0102030405 goes out as 05 04 03 02 01.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {253, {0xFD}},
        {254, {0xFE, 0xFE, 0x00}},
        {65535, {0xFE, 0xFF, 0xFF}},
        {65536, {0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0x0102030405ull, {0xFF, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        uint8_t head[tcp::kMaxHeadSize];
        size_t length = FrameCodec::writeHead(c.size, head);
        EXPECT_EQ(c.head, Bytes(head, head + length));
        // The limit is set to the maximum so that no size in the table can be refused as too
        // large.
        FrameCodec::Head read = FrameCodec::readHead(head, length, UINT64_MAX);
        EXPECT_TRUE(read.complete);
        EXPECT_FALSE(read.error);
        EXPECT_EQ(length, read.headSize);
        EXPECT_EQ(c.size, read.payloadSize);
        // One byte short of the head is not yet a head.
        EXPECT_FALSE(FrameCodec::readHead(head, length - 1, UINT64_MAX).complete);
    }
    // 254 bytes is the smallest payload with a 3-byte head, so the frame is 3 + 254 = 257 bytes.
    Bytes payload(254, 0xAB);
    Bytes framed = FrameCodec::frame(payload.data(), payload.size());
    // An assertion that ends the test, because the slices below step 3 bytes into the frame.
    ASSERT_EQ(257u, framed.size());
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x00}), Bytes(framed.begin(), framed.begin() + 3));
    EXPECT_EQ(payload, Bytes(framed.begin() + 3, framed.end()));
}

// Each bad head follows a good frame, which shows that an error neither loses earlier payloads nor
// lets later bytes through until reset().
TEST(TcpFraming, IllegalHeadsAreRefusedAndStopTheStream) {
    struct Case {
        const char* what;
        Bytes head;
        uint64_t limit;
        FrameError error;
    };
    // The 8-byte size is treated as signed: a top bit set in its last byte is reported as
    // NegativeLength, not TooLarge. The default-limit row reads as 0x400001, or 4,194,305 bytes.
    // The last row shows that the limit also applies to one-byte heads.
    const Case cases[] = {
        {"253 in the 2-byte form", {0xFE, 0xFD, 0x00}, tcp::kDefaultMaxPayload, FrameError::NonShortestHead},
        {"0 in the 2-byte form", {0xFE, 0x00, 0x00}, tcp::kDefaultMaxPayload, FrameError::NonShortestHead},
        {"65,535 in the 8-byte form",
         {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0},
         tcp::kDefaultMaxPayload,
         FrameError::NonShortestHead},
        {"0 in the 8-byte form",
         {0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
         tcp::kDefaultMaxPayload,
         FrameError::NonShortestHead},
        {"-1",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         tcp::kDefaultMaxPayload,
         FrameError::NegativeLength},
        {"lowest negative",
         {0xFF, 0, 0, 0, 0, 0, 0, 0, 0x80},
         tcp::kDefaultMaxPayload,
         FrameError::NegativeLength},
        {"one past the default limit",
         {0xFF, 0x01, 0x00, 0x40, 0, 0, 0, 0, 0},
         tcp::kDefaultMaxPayload,
         FrameError::TooLarge},
        {"a short head past a small limit", {101}, 100, FrameError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameReader reader(c.limit);
        std::vector<Bytes> payloads;
        auto collect = [&](const uint8_t* p, size_t n) { payloads.emplace_back(p, p + n); };
        Bytes stream = {0x02, 'o', 'k'};
        stream.insert(stream.end(), c.head.begin(), c.head.end());
        EXPECT_FALSE(reader.feed(stream.data(), stream.size(), collect));
        EXPECT_EQ(std::error_code(c.error), reader.error());
        EXPECT_EQ(std::vector<Bytes>{Bytes({'o', 'k'})}, payloads);  // the frame before it still arrives
        Bytes more = {0x01, 'x'};
        // These bytes are a complete, legal frame, yet they are refused because the error sticks
        // to the reader.
        EXPECT_FALSE(reader.feed(more.data(), more.size(), collect));
        EXPECT_EQ(1u, payloads.size());
        // After reset() the same bytes decode as a new stream, making "x" the second payload.
        reader.reset();
        EXPECT_TRUE(reader.feed(more.data(), more.size(), collect));
        EXPECT_EQ(2u, payloads.size());
    }
    // The largest legal frame under a limit is accepted.
    FrameReader reader(100);
    // The temporary string lives to the end of this statement, so its data stays valid while
    // frame() builds the result.
    Bytes frame = FrameCodec::frame(std::string(100, 'x').data(), 100);
    size_t delivered = 0;
    EXPECT_TRUE(reader.feed(frame.data(), frame.size(), [&](const uint8_t*, size_t n) { delivered = n; }));
    EXPECT_EQ(100u, delivered);
}

TEST(TcpFraming, SplitAndCoalescedInputDecodeTheSame) {
    // The sizes use all three head forms. Empty frames stand first and between large ones, and
    // smaller frames follow the largest.
    const size_t sizes[] = {0, 5, 253, 254, 70000, 0, 65535, 3};
    std::vector<Bytes> sent;
    Bytes stream;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        Bytes payload(sizes[i]);
        // Each payload starts at a different value and counts up, so swapped, shifted or repeated
        // bytes break the comparison.
        for (size_t j = 0; j < payload.size(); ++j) payload[j] = static_cast<uint8_t>(i * 31 + j);
        Bytes framed = FrameCodec::frame(payload.data(), payload.size());
        stream.insert(stream.end(), framed.begin(), framed.end());
        sent.push_back(payload);
    }
    // The stream is 136,070 bytes: 136,050 of payload and 20 of heads. The first chunk size
    // delivers it in one call, 1 and 2 split every multi-byte head, and 65539 takes three calls,
    // the last with 4,992 bytes.
    const size_t chunks[] = {stream.size(), 1, 2, 7, 1537, 65539};
    for (size_t chunk : chunks) {
        SCOPED_TRACE(chunk);
        FrameReader reader;
        EXPECT_EQ(tcp::kInitialReceiveBuffer, reader.capacity());
        std::vector<Bytes> received;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            size_t n = std::min(chunk, stream.size() - at);
            ASSERT_TRUE(reader.feed(stream.data() + at, n, [&](const uint8_t* p, size_t size) {
                received.emplace_back(p, p + size);
            }));
        }
        // Compares the count as well as the bytes, so an empty frame must reach the callback as an
        // empty payload.
        EXPECT_EQ(sent, received);
        // The buffer grew to hold the largest frame, no further.
        EXPECT_EQ(9u + 70000u, reader.capacity());
        // reset() also gives up the grown buffer, not just the stream position.
        reader.reset();
        EXPECT_EQ(tcp::kInitialReceiveBuffer, reader.capacity());
    }
}

}  // namespace
