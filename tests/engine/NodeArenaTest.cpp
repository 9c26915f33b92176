// SPDX-License-Identifier: MIT
#include "engine/NodeArena.h"

#include "engine/BlockSupply.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::BlockSupply;
using engine::NodeArena;

std::uintptr_t address(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

std::uintptr_t blockOf(const void* pointer) {
    return address(pointer) / BlockSupply::kBlockBytes;
}

// Nodes made one after another lie side by side, on 16-byte boundaries, whatever their sizes;
// a new block starts only when the last one has no room left for the node.
TEST(NodeArenaTest, NodesMadeInARowLieSideBySide) {
    NodeArena arena;
    std::vector<std::pair<void*, std::size_t>> nodes;
    for (int i = 0; i < 20000; ++i) {
        const std::size_t granules = 2 + std::size_t(i % 7 == 0) + std::size_t(i % 29 == 0);
        nodes.emplace_back(arena.Allocate(granules), granules);
    }
    std::set<std::uintptr_t> blocks = {blockOf(nodes.front().first)};
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        ASSERT_EQ(address(nodes[i].first) % NodeArena::kGranuleBytes, 0u);
        const std::uintptr_t previousEnd =
            address(nodes[i - 1].first) + nodes[i - 1].second * NodeArena::kGranuleBytes;
        if (blockOf(nodes[i].first) == blockOf(nodes[i - 1].first)) {
            ASSERT_EQ(address(nodes[i].first), previousEnd) << "node " << i;
        } else {
            const std::uintptr_t blockEnd =
                (blockOf(nodes[i - 1].first) + 1) * BlockSupply::kBlockBytes;
            ASSERT_LT(blockEnd - previousEnd, nodes[i].second * NodeArena::kGranuleBytes)
                << "node " << i << " started a block with room left in the last";
            blocks.insert(blockOf(nodes[i].first));
        }
    }
    EXPECT_GT(blocks.size(), 10u);
}

// Released nodes are taken again by nodes of their size, lowest first in the oldest block that
// has one, before any fresh memory; other sizes are not served from them.
TEST(NodeArenaTest, ReleasedNodesAreTakenAgainLowestFirstInTheOldestBlock) {
    NodeArena arena;
    std::vector<void*> nodes;
    while (nodes.empty() || blockOf(nodes.back()) == blockOf(nodes.front()))
        nodes.push_back(arena.Allocate(2));
    void* newerBlock = nodes.back();
    void* alsoNewerBlock = arena.Allocate(2);
    void* large = arena.Allocate(9);
    for (void* node : {alsoNewerBlock, newerBlock, nodes[10], nodes[3]})
        arena.Release(node, 2);
    arena.Release(large, 9);

    void* otherSize = arena.Allocate(3);
    EXPECT_EQ(address(otherSize), address(large) + 9 * NodeArena::kGranuleBytes);
    EXPECT_EQ(arena.Allocate(9), large);
    EXPECT_EQ(arena.Allocate(2), nodes[3]);
    EXPECT_EQ(arena.Allocate(2), nodes[10]);
    EXPECT_EQ(arena.Allocate(2), newerBlock);
    EXPECT_EQ(arena.Allocate(2), alsoNewerBlock);
    EXPECT_EQ(address(arena.Allocate(2)), address(otherSize) + 3 * NodeArena::kGranuleBytes);
}

// Every block goes back when the arena is emptied, destroyed or replaced, and a moved arena's
// blocks go back once, with the arena that took them.
TEST(NodeArenaTest, EveryBlockGoesBackOnce) {
    const std::size_t before = BlockSupply::BytesOut();
    {
        NodeArena first;
        for (int i = 0; i < 50000; ++i)
            first.Allocate(2);
        EXPECT_GT(BlockSupply::BytesOut(), before + 50000 * 32);
        first.ReleaseAll();
        EXPECT_EQ(BlockSupply::BytesOut(), before);

        first.Allocate(4);
        NodeArena second(std::move(first));
        NodeArena third;
        third.Allocate(2);
        third = std::move(second);
        EXPECT_EQ(BlockSupply::BytesOut(), before + BlockSupply::kBlockBytes);
        // The moved-from arenas hold nothing, and work again.
        first.Allocate(2);
        second.Allocate(2);
        EXPECT_EQ(BlockSupply::BytesOut(), before + 3 * BlockSupply::kBlockBytes);
    }
    EXPECT_EQ(BlockSupply::BytesOut(), before);
}

// Blocks are aligned to their size, distinct, and handed out again once they are back; the
// memory for them is taken from the system only when none is free.
TEST(BlockSupplyTest, HandsOutAlignedBlocksAndReusesThemWhenBack) {
    const std::size_t outBefore = BlockSupply::BytesOut();
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(BlockSupply::Take());
        EXPECT_EQ(address(blocks.back()) % BlockSupply::kBlockBytes, 0u);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    const std::size_t grown = BlockSupply::BytesReserved();
    EXPECT_EQ(BlockSupply::BytesOut(), outBefore + 100 * BlockSupply::kBlockBytes);
    EXPECT_GE(grown, BlockSupply::BytesOut());

    // Given back as a chain through their first bytes, as an arena does.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        *static_cast<void**>(blocks[i]) = i + 1 < blocks.size() ? blocks[i + 1] : nullptr;
    const std::size_t out = BlockSupply::BytesOut();
    BlockSupply::Give(blocks.front(), blocks.size());
    EXPECT_EQ(BlockSupply::BytesOut(), out - 100 * BlockSupply::kBlockBytes);

    std::set<void*> again;
    for (int i = 0; i < 100; ++i)
        again.insert(BlockSupply::Take());
    EXPECT_EQ(again, std::set<void*>(blocks.begin(), blocks.end()));
    EXPECT_EQ(BlockSupply::BytesReserved(), grown);
    for (void* block : again) {
        *static_cast<void**>(block) = nullptr;
        BlockSupply::Give(block, 1);
    }
}

} // namespace
