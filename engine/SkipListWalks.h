// SPDX-License-Identifier: MIT
#pragma once

// The walks of KeyedSkipList (engine/KeyedSkipList.h) over a whole map: copying it in order,
// gathering the nodes of a scattered one for that copy, and the sweep that keeps some entries
// and erases the others, as a generation's second pass does. Included by that header only.

namespace engine {

template <class Key, class T>
template <class Update>
void KeyedSkipList<Key, T>::Sweep(Update update, KeyedSkipList* copy) {
    Node* const head = Head();
    // The last node kept so far on each level, and of the copy.
    Node* tails[kMaxHeight];
    Node* copyTails[kMaxHeight];
    for (int level = 0; level < kMaxHeight; ++level) {
        tails[level] = head;
        if (copy != nullptr)
            copyTails[level] = linksOf(copy->Head())[level].Prev();
    }
    for (Node* node = linksOf(head)[0].next; node != head;) {
        Link* links = linksOf(node);
        Node* const next = links[0].next;
        // Nodes made one after another lie side by side: what the walk soon reaches.
        __builtin_prefetch(reinterpret_cast<const char*>(next) + kPrefetchAhead);
        const int height = HeightOf(node);
        if (update(node->value)) {
            for (int level = 0; level < height; ++level) {
                linksOf(tails[level])[level].next = node;
                links[level].SetPrev(tails[level]);
                tails[level] = node;
            }
            if (copy != nullptr)
                copy->AppendCopyOf(node, copyTails);
        } else {
            Destroy(node, height);
            --fSize;
        }
        node = next;
    }
    for (int level = 0; level < fLevels; ++level) {
        linksOf(tails[level])[level].next = head;
        linksOf(head)[level].SetPrev(tails[level]);
    }
}

template <class Key, class T>
void KeyedSkipList<Key, T>::AppendCopyOf(const Node* source, Node** tails) {
    Node* const head = Head();
    const int height = HeightOf(const_cast<Node*>(source));
    Node* node = Create(source->value.first, source->value.second, height);
    Link* links = linksOf(node);
    for (int level = 0; level < height; ++level) {
        Node* tail = tails[level];
        links[level].SetPrev(tail);
        links[level].next = head;
        linksOf(tail)[level].next = node;
        linksOf(head)[level].SetPrev(node);
        tails[level] = node;
    }
    fLevels = std::max(fLevels, height);
    ++fSize;
}

template <class Key, class T>
void KeyedSkipList<Key, T>::AppendCopies(const KeyedSkipList& other) {
    Node* tails[kMaxHeight];
    for (int level = 0; level < kMaxHeight; ++level) {
        tails[level] = linksOf(Head())[level].Prev();
    }
    try {
        if (other.fSize < kGatherAtLeast) {
            Node* const otherHead = other.Head();
            for (Node* source = linksOf(otherHead)[0].next; source != otherHead;
                 source = linksOf(source)[0].next) {
                AppendCopyOf(source, tails);
            }
            return;
        }
        // The nodes are known before they are copied, so each is loaded a few ahead.
        for (const std::vector<Node*>& stretch : other.GatherInStretches()) {
            for (std::size_t i = 0; i < stretch.size(); ++i) {
                if (i + kLoadAhead < stretch.size()) {
                    __builtin_prefetch(stretch[i + kLoadAhead]);
                }
                AppendCopyOf(stretch[i], tails);
            }
        }
    } catch (...) {
        clear();
        throw;
    }
}

template <class Key, class T>
std::vector<std::vector<typename KeyedSkipList<Key, T>::Node*>>
KeyedSkipList<Key, T>::GatherInStretches() const {
    Node* const head = Head();
    std::vector<Node*> starts{linksOf(head)[0].next};
    std::vector<Node*> onLevel;
    for (int level = fLevels - 1; level > 0; --level) {
        onLevel.clear();
        for (Node* node = linksOf(head)[level].next; node != head;
             node = linksOf(node)[level].next) {
            onLevel.push_back(node);
        }
        if (onLevel.size() >= kStretches) {
            for (std::size_t i = 1; i < kStretches; ++i) {
                starts.push_back(onLevel[i * onLevel.size() / kStretches]);
            }
            break;
        }
    }
    std::vector<std::vector<Node*>> stretches(starts.size());
    std::vector<Node*> at = starts;
    for (std::vector<Node*>& stretch : stretches) {
        stretch.reserve(2 * fSize / starts.size());
    }
    for (bool walking = true; walking;) {
        walking = false;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            Node* end = i + 1 < starts.size() ? starts[i + 1] : head;
            if (at[i] != end) {
                stretches[i].push_back(at[i]);
                at[i] = linksOf(at[i])[0].next;
                walking = true;
            }
        }
    }
    return stretches;
}

} // namespace engine
