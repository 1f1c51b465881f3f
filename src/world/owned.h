// Owning pointers to records whose type another part of the game defines.
//
// The game state owns objects of types it never sees in full (the battle,
// the computer players, panels, events). `owned<T>` is a unique_ptr whose
// deleter was fixed where the object was made, by code that knows T, so the
// world can hold, reset and free it with T left incomplete.
#pragma once

#include <memory>
#include <utility>

struct erasedelete {
    void (*fn)(void*) = nullptr;
    void operator()(void* p) const {
        if (fn) fn(p);
    }
};

template <class T>
using owned = std::unique_ptr<T, erasedelete>;

// Takes over an object made with new; call where T is complete.
template <class T>
owned<T> adopt(T* p) {
    return owned<T>(p, erasedelete{[](void* q) { delete static_cast<T*>(q); }});
}

template <class T, class... A>
owned<T> makeowned(A&&... args) {
    return adopt(new T(std::forward<A>(args)...));
}
