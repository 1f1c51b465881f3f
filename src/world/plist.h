// Per-player lists: singly linked nodes {object, next}. The first node owns
// the rest of the chain and every node owns its object; tails and cursors
// only refer.
#pragma once

#include <memory>

#include "world/owned.h"

template <class T>
struct listnode {
    owned<T> object;
    std::unique_ptr<listnode> next;

    listnode() = default;
    explicit listnode(owned<T> o) : object(std::move(o)) {}
    listnode(const listnode&) = delete;
    listnode& operator=(const listnode&) = delete;
    // Frees the chain without recursing once per node.
    ~listnode() {
        std::unique_ptr<listnode> n = std::move(next);
        while (n) n = std::move(n->next);
    }
};

// Frees a whole list and clears its three pointers.
template <class T>
void freelist(std::unique_ptr<listnode<T>>& head, listnode<T>*& tail, listnode<T>*& cursor) {
    head.reset();
    tail = nullptr;
    cursor = nullptr;
}

// Appends an object at the tail; it becomes tail and cursor.
template <class T>
listnode<T>* appendnode(std::unique_ptr<listnode<T>>& head, listnode<T>*& tail,
                        listnode<T>*& cursor, owned<T> object) {
    auto node = std::make_unique<listnode<T>>(std::move(object));
    listnode<T>* raw = node.get();
    if (!head) {
        head = std::move(node);
    } else {
        tail->next = std::move(node);
    }
    tail = raw;
    cursor = raw;
    return raw;
}
