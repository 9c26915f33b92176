// SPDX-License-Identifier: MIT
#pragma once

// An ordered map whose entries are kept in descending Key() order (Key() is a double; two keys
// that compare equal are one entry), as a skip list: every entry is one node, allocated when it
// is inserted and released when it is erased, linked both ways on each of its levels. Positions
// stay valid across insertions and erasures elsewhere. Besides the usual map operations it finds
// or inserts a key starting from a nearby position (FindOrInsertNear), in time that grows with
// the logarithm of the distance, which is what the generation step does for every neighbour.
//
// A node's height follows from a hash of its key and a salt drawn once per process, so the same
// key has the same height in every board of the process and a copy has the shape of its
// source, while nobody can choose keys whose nodes all stay on the bottom level (which would
// make every search walk the list). The node keeps it in the low bits of its link back on the
// bottom level, which the nodes' 16-byte alignment leaves free.
//
// Each map keeps its nodes in an arena of its own (NodeArena): a copy lays out its nodes side by
// side in key order, and a map is emptied or destroyed without visiting its nodes.
//
// Not synchronised: a map belongs to whoever holds the lock that guards it. Maps may be made,
// copied and destroyed on any thread; only their arenas' BlockSupply is shared, and it is
// thread-safe.
//
// In this file: the class with its iterator and the map operations (skipListHeight and its salt
// are in engine/SkipListHeight.h);
// then, privately, the node layout (Link, Node, the height bits), making and moving whole maps,
// the searches (LastBefore, Insert, the walks of FindOrInsertNear, InsertAfter) and making and
// releasing nodes. The walks over a whole map (copying, gathering, Sweep) are defined in
// engine/SkipListWalks.h.

#include "engine/NodeArena.h"
#include "engine/SkipListHeight.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class T>
class KeyedSkipList {
    struct Node;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;

    static constexpr int kMaxHeight = 16;

    template <bool isConst>
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = KeyedSkipList::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<isConst, const value_type&, value_type&>;
        using pointer = std::conditional_t<isConst, const value_type*, value_type*>;

        Iterator() = default;
        // A position converts to its read-only form.
        template <bool otherConst, class = std::enable_if_t<isConst && !otherConst>>
        Iterator(const Iterator<otherConst>& other) : fNode(other.fNode) {}

        reference operator*() const { return fNode->value; }
        pointer operator->() const { return &fNode->value; }
        Iterator& operator++() {
            fNode = linksOf(fNode)[0].next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--() {
            fNode = linksOf(fNode)[0].Prev();
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        template <bool otherConst>
        bool operator==(const Iterator<otherConst>& other) const {
            return fNode == other.fNode;
        }

    private:
        friend class KeyedSkipList;
        template <bool>
        friend class Iterator;
        explicit Iterator(Node* node) : fNode(node) {}

        Node* fNode = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    KeyedSkipList() { Reset(); }
    KeyedSkipList(const KeyedSkipList& other) : KeyedSkipList() { AppendCopies(other); }
    KeyedSkipList(KeyedSkipList&& other) noexcept : KeyedSkipList() { TakeOver(other); }
    KeyedSkipList& operator=(const KeyedSkipList& other) {
        if (this != &other) {
            KeyedSkipList copy(other);
            clear();
            TakeOver(copy);
        }
        return *this;
    }
    KeyedSkipList& operator=(KeyedSkipList&& other) noexcept {
        if (this != &other) {
            clear();
            TakeOver(other);
        }
        return *this;
    }
    ~KeyedSkipList() { clear(); }

    void swap(KeyedSkipList& other) noexcept {
        KeyedSkipList held(std::move(other));
        other.TakeOver(*this);
        TakeOver(held);
    }
    friend void swap(KeyedSkipList& a, KeyedSkipList& b) noexcept { a.swap(b); }

    iterator begin() { return iterator(linksOf(Head())[0].next); }
    const_iterator begin() const { return const_iterator(linksOf(Head())[0].next); }
    const_iterator cbegin() const { return begin(); }
    iterator end() { return iterator(Head()); }
    const_iterator end() const { return const_iterator(Head()); }
    const_iterator cend() const { return end(); }

    bool empty() const { return fSize == 0; }
    size_type size() const { return fSize; }

    void clear() noexcept {
        if constexpr (!std::is_trivially_destructible_v<value_type>) {
            Node* head = Head();
            for (Node* node = linksOf(head)[0].next; node != head; node = linksOf(node)[0].next) {
                node->~Node();
            }
        }
        fArena.ReleaseAll();
        Reset();
    }

    // The first entry whose key is not greater than `key`'s (not ordered before it).
    iterator lower_bound(const Key& key) {
        return iterator(linksOf(LastBefore(key.Key(), nullptr))[0].next);
    }
    const_iterator lower_bound(const Key& key) const {
        return const_cast<KeyedSkipList*>(this)->lower_bound(key);
    }
    // The same for a key value that no point may have been built for.
    const_iterator LowerBoundOfKey(double key) const {
        return const_iterator(linksOf(LastBefore(key, nullptr))[0].next);
    }
    iterator find(const Key& key) {
        iterator found = lower_bound(key);
        return found != end() && KeyOf(found.fNode) == key.Key() ? found : end();
    }
    const_iterator find(const Key& key) const {
        return const_cast<KeyedSkipList*>(this)->find(key);
    }
    size_type count(const Key& key) const { return find(key) != end() ? 1 : 0; }
    bool contains(const Key& key) const { return find(key) != end(); }

    // The entry with key's key, or a new one holding `key` and T() when there is none.
    std::pair<iterator, bool> try_emplace(const Key& key) { return Insert(key, T()); }
    std::pair<iterator, bool> insert(const value_type& entry) {
        return Insert(entry.first, entry.second);
    }
    T& operator[](const Key& key) { return Insert(key, T()).first->second; }

    // What try_emplace(key).first gives, found by walking from `near`: the fewer entries lie
    // between them, the sooner. Most lookups end at `near` or one step from it.
    iterator FindOrInsertNear(iterator near, const Key& key) {
        const double target = key.Key();
        Node* const node = near.fNode;
        if (node != Head()) {
            const double nodeKey = KeyOf(node);
            if (nodeKey == target) {
                return near;
            }
            if (nodeKey > target) {
                return FindOrInsertAfterNode(node, key, target);
            }
        }
        return FindOrInsertBeforeNode(node, key, target);
    }
    // The same where `key` is known to come after `from` (an entry): no comparison with `from`
    // at all. A key that does not makes the map wrong.
    iterator FindOrInsertAfter(iterator from, const Key& key) {
        return FindOrInsertAfterNode(from.fNode, key, key.Key());
    }
    // The same where `key` is known to come before `from` (an entry), the walk going back.
    iterator FindOrInsertBefore(iterator from, const Key& key) {
        return FindOrInsertBeforeNode(from.fNode, key, key.Key());
    }

    iterator erase(const_iterator position) {
        Node* node = position.fNode;
        Node* next = linksOf(node)[0].next;
        const int height = HeightOf(node);
        Link* links = linksOf(node);
        for (int level = 0; level < height; ++level) {
            linksOf(links[level].Prev())[level].next = links[level].next;
            linksOf(links[level].next)[level].SetPrev(links[level].Prev());
        }
        Destroy(node, height);
        --fSize;
        return iterator(next);
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    size_type erase(const Key& key) {
        iterator found = find(key);
        if (found == end()) {
            return 0;
        }
        erase(found);
        return 1;
    }

    // One walk in order over every entry: `update(entry)` may change the entry and says whether
    // it stays. The others are erased, each node released as it is passed. The kept nodes are
    // linked again on every level as the walk goes, each after the last one kept on that level,
    // so an erased node's neighbours are never written and no level is searched. Unless `copy`
    // is null, each kept entry, as `update` left it, is also appended to `copy` (whose keys must
    // all come before this map's), which so gets a copy laid out in key order. Memory running
    // out ends the process (the new handler), so the walk never stops half way.
    template <class Update>
    void Sweep(Update update, KeyedSkipList* copy);

    // How many nodes reach each level, from the bottom up (for tests of the structure).
    std::vector<size_type> NodesPerLevel() const {
        std::vector<size_type> counts(kMaxHeight, 0);
        Node* const head = Head();
        for (Node* node = linksOf(head)[0].next; node != head; node = linksOf(node)[0].next) {
            for (int level = 0; level < HeightOf(node); ++level) {
                ++counts[std::size_t(level)];
            }
        }
        return counts;
    }

    // Bytes that the arenas of all maps hold, for tests that check that memory goes back.
    static std::size_t BytesInUse() { return BlockSupply::BytesOut(); }
    // What the maps' nodes have taken from the system (it is kept for reuse).
    static std::size_t BytesReserved() { return BlockSupply::BytesReserved(); }

private:
    // A node's neighbours on one level. On the bottom level the link back also holds the
    // node's height less one.
    struct Link {
        std::uintptr_t back;
        Node* next;

        Node* Prev() const { return reinterpret_cast<Node*>(back & ~kHeightBits); }
        void SetPrev(Node* node) {
            back = reinterpret_cast<std::uintptr_t>(node) | (back & kHeightBits);
        }
    };
    static constexpr std::size_t kNodeAlignment = 16;
    static constexpr std::uintptr_t kHeightBits = kNodeAlignment - 1;
    static_assert(kMaxHeight - 1 <= int(kHeightBits), "heights must fit below the alignment");
    // A node's links, one per level, follow its entry in the same slot.
    struct Node {
        value_type value;
    };
    static constexpr std::size_t kLinksOffset =
        (sizeof(Node) + alignof(Link) - 1) / alignof(Link) * alignof(Link);

    static_assert(kNodeAlignment == NodeArena::kGranuleBytes, "nodes sit on arena granules");
    static constexpr std::size_t GranulesFor(int height) {
        return (kLinksOffset + std::size_t(height) * sizeof(Link) + kNodeAlignment - 1) /
               kNodeAlignment;
    }
    static_assert(GranulesFor(kMaxHeight) <= NodeArena::kMaxGranules, "the arena takes them");

    static Link* linksOf(Node* node) {
        return std::launder(
            reinterpret_cast<Link*>(reinterpret_cast<std::byte*>(node) + kLinksOffset));
    }
    static double KeyOf(const Node* node) { return node->value.first.Key(); }
    // The head's is kMaxHeight.
    static int HeightOf(Node* node) { return int(linksOf(node)[0].back & kHeightBits) + 1; }

    Node* Head() const {
        return std::launder(reinterpret_cast<Node*>(const_cast<std::byte*>(fHeadBytes)));
    }

    void Reset() {
        Node* head = Head();
        Link* links = linksOf(head);
        for (int level = 0; level < kMaxHeight; ++level) {
            links[level] = Link{reinterpret_cast<std::uintptr_t>(head), head};
        }
        links[0].back |= kMaxHeight - 1;
        fLevels = 1;
        fSize = 0;
    }

    // Moves other's entries here (this map must be empty) and leaves other empty.
    void TakeOver(KeyedSkipList& other) noexcept {
        Node* head = Head();
        Node* otherHead = other.Head();
        for (int level = 0; level < kMaxHeight; ++level) {
            Link& otherLink = linksOf(otherHead)[level];
            if (otherLink.next == otherHead) {
                continue;
            }
            linksOf(head)[level] = otherLink;
            linksOf(otherLink.next)[level].SetPrev(head);
            linksOf(otherLink.Prev())[level].next = head;
        }
        fArena = std::move(other.fArena);
        fLevels = other.fLevels;
        fSize = other.fSize;
        other.Reset();
    }

    // Copies other's entries, in order, after this map's last (all of other's keys must come
    // after this map's). A copy that runs out of memory leaves this map empty.
    void AppendCopies(const KeyedSkipList& other);
    // A copy of `source`, with its height, linked after `tails` (this map's last node on each
    // level, which it then becomes). Inlined in the copying loops: a call for each node made a
    // copy of a scattered million-entry board a fifth slower.
    [[gnu::always_inline]] inline void AppendCopyOf(const Node* source, Node** tails);

    // How far ahead of a node in memory a walk over a laid-out map asks for what it soon reads.
    static constexpr std::size_t kPrefetchAhead = 256;
    // Boards smaller than this are copied in one walk.
    static constexpr std::size_t kGatherAtLeast = 4096;
    static constexpr std::size_t kStretches = 32;
    static constexpr std::size_t kLoadAhead = 16;

    // Every node, in order, in stretches of the bottom level that start at nodes of a higher
    // level. The stretches are walked side by side: a walk waits for each node's memory before
    // it can go on, where the nodes lie scattered, and walks that wait at the same time wait
    // only once.
    std::vector<std::vector<Node*>> GatherInStretches() const;

    // The last node (or the head) whose key is greater than `key`; with `before`, the same on
    // every level in use, from the top down.
    Node* LastBefore(double key, Node** before) const {
        Node* node = Head();
        for (int level = fLevels - 1; level >= 0; --level) {
            for (;;) {
                Node* next = linksOf(node)[level].next;
                if (next == Head() || KeyOf(next) <= key) {
                    break;
                }
                node = next;
            }
            if (before != nullptr) {
                before[level] = node;
            }
        }
        return node;
    }

    std::pair<iterator, bool> Insert(const Key& key, const T& mapped) {
        Node* before[kMaxHeight];
        Node* last = LastBefore(key.Key(), before);
        Node* next = linksOf(last)[0].next;
        if (next != Head() && KeyOf(next) == key.Key()) {
            return {iterator(next), false};
        }
        const int height = skipListHeight<kMaxHeight>(key.Key(), skipListSalt());
        for (int level = fLevels; level < height; ++level) {
            before[level] = Head();
        }
        Node* node = Create(key, mapped, height);
        for (int level = 0; level < height; ++level) {
            LinkAfter(before[level], node, level);
        }
        fLevels = std::max(fLevels, height);
        ++fSize;
        return {iterator(node), true};
    }

    // How many steps a walk takes along the bottom level before it starts to climb: most end
    // sooner, and climbing costs a node's height at each step.
    static constexpr int kStepsBeforeClimbing = 3;

    // From `node` towards target: forwards when node's key is greater, backwards when it is
    // smaller, climbing while the walk goes on and coming down again. Returns the last node on
    // the way whose key still lies on node's side of target.
    template <bool forwards>
    Node* WalkTowards(Node* node, double target) const {
        int level = 0;
        for (int steps = 1;; ++steps) {
            Node* step = StepFrom<forwards>(node, level);
            if (!OnSideOf<forwards>(step, target)) {
                break;
            }
            node = step;
            if (steps >= kStepsBeforeClimbing && level + 1 < fLevels &&
                HeightOf(node) > level + 1) {
                ++level;
            }
        }
        while (level > 0) {
            --level;
            for (;;) {
                Node* step = StepFrom<forwards>(node, level);
                if (!OnSideOf<forwards>(step, target)) {
                    break;
                }
                node = step;
            }
        }
        return node;
    }
    template <bool forwards>
    static Node* StepFrom(Node* node, int level) {
        return forwards ? linksOf(node)[level].next : linksOf(node)[level].Prev();
    }
    // A node, not the head, whose key is greater than target (forwards) or smaller.
    template <bool forwards>
    bool OnSideOf(Node* node, double target) const {
        return node != Head() && (forwards ? KeyOf(node) > target : KeyOf(node) < target);
    }

    // From `node`, whose key is greater than target, forwards.
    iterator FindOrInsertAfterNode(Node* node, const Key& key, double target) {
        Node* next = linksOf(node)[0].next;
        if (next != Head()) {
            const double nextKey = KeyOf(next);
            if (nextKey == target) {
                return iterator(next);
            }
            if (nextKey > target) {
                return WalkForward(next, key, target);
            }
        }
        return InsertAfter(node, key, target);
    }
    // From `node` (or the head), whose key is smaller than target, backwards.
    iterator FindOrInsertBeforeNode(Node* node, const Key& key, double target) {
        Node* previous = linksOf(node)[0].Prev();
        if (previous != Head()) {
            const double previousKey = KeyOf(previous);
            if (previousKey == target) {
                return iterator(previous);
            }
            if (previousKey < target) {
                return WalkBackward(previous, key, target);
            }
        }
        return InsertAfter(previous, key, target);
    }

    iterator WalkForward(Node* node, const Key& key, double target) {
        Node* last = WalkTowards<true>(node, target);
        Node* next = linksOf(last)[0].next;
        if (next != Head() && KeyOf(next) == target) {
            return iterator(next);
        }
        return InsertAfter(last, key, target);
    }
    iterator WalkBackward(Node* node, const Key& key, double target) {
        Node* first = WalkTowards<false>(node, target);
        Node* previous = linksOf(first)[0].Prev();
        if (previous != Head() && KeyOf(previous) == target) {
            return iterator(previous);
        }
        return InsertAfter(previous, key, target);
    }

    // Puts a new node with `key` (whose Key() is keyValue) right after `last`, whose next node
    // has a smaller key.
    iterator InsertAfter(Node* last, const Key& key, double keyValue) {
        const int height = skipListHeight<kMaxHeight>(keyValue, skipListSalt());
        Node* node = Create(key, T(), height);
        LinkAfter(last, node, 0);
        // On each higher level the node follows the nearest node before it that reaches that
        // level: walk back along the level below until one does.
        Node* before = last;
        for (int level = 1; level < height; ++level) {
            while (HeightOf(before) <= level) {
                before = linksOf(before)[level - 1].Prev();
            }
            LinkAfter(before, node, level);
        }
        fLevels = std::max(fLevels, height);
        ++fSize;
        return iterator(node);
    }

    static void LinkAfter(Node* before, Node* node, int level) {
        Link& beforeLink = linksOf(before)[level];
        Node* after = beforeLink.next;
        Link& link = linksOf(node)[level];
        link.SetPrev(before);
        link.next = after;
        beforeLink.next = node;
        linksOf(after)[level].SetPrev(node);
    }

    // A node not linked yet: its links hold only its height.
    Node* Create(const Key& key, const T& mapped, int height) {
        void* slot = fArena.Allocate(GranulesFor(height));
        assert((reinterpret_cast<std::uintptr_t>(slot) & kHeightBits) == 0 &&
               "node slots must leave the bits of the height free");
        Node* node = ::new (slot) Node{value_type(key, mapped)};
        Link* links = linksOf(node);
        for (int level = 0; level < height; ++level) {
            links[level] = Link{0, nullptr};
        }
        links[0].back = std::uintptr_t(height - 1);
        return node;
    }
    void Destroy(Node* node, int height) noexcept {
        node->~Node();
        fArena.Release(node, GranulesFor(height));
    }

    // The head: links on every level, no entry. The lists are circular through it, so it is
    // also end().
    alignas(kNodeAlignment) std::byte fHeadBytes[kLinksOffset + kMaxHeight * sizeof(Link)];
    // Levels that may hold nodes: the highest node inserted since the map was last empty.
    int fLevels = 1;
    size_type fSize = 0;
    NodeArena fArena;
};

} // namespace engine

#include "engine/SkipListWalks.h"
