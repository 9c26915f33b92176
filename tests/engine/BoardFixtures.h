// SPDX-License-Identifier: MIT
#pragma once

// Small helpers for building boards from cell lists and reading them back in board order.

#include "engine/World.h"

#include <initializer_list>
#include <utility>
#include <vector>

using Place = std::pair<float, float>;

template <class Map = Board>
Map boardOf(const std::vector<Place>& cells) {
    Map board;
    for (auto [x, y] : cells) {
        board[LPoint(x, y)].alive = true;
    }
    return board;
}

// The stored coordinates of every entry, in iteration order.
template <class Map>
std::vector<Place> placesOf(const Map& board) {
    std::vector<Place> places;
    for (const auto& [place, entry] : board) {
        places.emplace_back(place.x, place.y);
    }
    return places;
}

// True when every entry is alive with a count of 0, as between generation steps.
template <class Map>
bool holdsOnlyLiveSettledCells(const Map& board) {
    for (const auto& [place, entry] : board) {
        if (!entry.alive || entry.neighbours != 0) {
            return false;
        }
    }
    return true;
}
