#pragma once
// The memory a decode may spend on the elements of the containers it fills. Bytes from outside
// are cheap to send and can be expensive to hold: a list of empty records costs one wire byte per
// element and the full size of the record in memory. Every record's read charges the elements of
// each list and map it is about to fill against the budget of the decode, before it allocates
// them, and the decode fails once the budget is spent.
//
// The generated record headers include this file (cmake/ThriftProtocolInstances.cmake adds the
// charge after each container head the record reads), so it stays free of anything but the
// standard library: a protocol that keeps a budget offers chargeMemory(uint64_t); for any other
// protocol the charge compiles to nothing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace Thriftserialize {

class BoundedBinaryProtocol;

// A decode of n input bytes may hold kDecodeBudgetBase + kDecodeBudgetPerInputByte * n bytes in
// container elements. The game's largest answers spend under 1.5 bytes of elements per input
// byte (bench/codec_decode_bench.cpp); a small answer always has the base to spare.
constexpr uint64_t kDecodeBudgetBase = 8u * 1024u * 1024u;
constexpr uint64_t kDecodeBudgetPerInputByte = 16;

constexpr uint64_t decodeBudgetFor(uint64_t inputBytes) {
    return kDecodeBudgetBase + kDecodeBudgetPerInputByte * inputBytes;
}

namespace budget {

// A tree node's links and colour beside the element it holds.
constexpr size_t kTreeNodeLinks = 4 * sizeof(void*);

// What one element of the container costs in memory, not counting what the element's own
// strings and containers hold (those are charged, or bounded by the input bytes, on their own).
template <class Container>
struct ElementCost {
    static constexpr size_t value = sizeof(typename Container::value_type);
};
template <class T, class A>
struct ElementCost<std::vector<T, A>> {
    static constexpr size_t value = sizeof(T);
};
template <class A>
struct ElementCost<std::vector<bool, A>> {
    static constexpr size_t value = 1;
};
template <class K, class V, class C, class A>
struct ElementCost<std::map<K, V, C, A>> {
    static constexpr size_t value = sizeof(std::pair<const K, V>) + kTreeNodeLinks;
};
template <class K, class C, class A>
struct ElementCost<std::set<K, C, A>> {
    static constexpr size_t value = sizeof(K) + kTreeNodeLinks;
};

template <class Protocol, class = void>
struct KeepsBudget : std::false_type {};
template <class Protocol>
struct KeepsBudget<Protocol, std::void_t<decltype(std::declval<Protocol&>().chargeMemory(uint64_t()))>>
    : std::true_type {};

}  // namespace budget

// Called by a record's read after it has read the head of a container of `count` elements and
// before it makes room for them.
template <class Protocol, class Container>
inline void chargeElements(Protocol* protocol, const Container&, uint32_t count) {
    if constexpr (budget::KeepsBudget<Protocol>::value) {
        protocol->chargeMemory(uint64_t(count) * budget::ElementCost<Container>::value);
    }
}

}  // namespace Thriftserialize
