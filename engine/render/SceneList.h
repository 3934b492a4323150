// Live lists of the enabled rendering components of each kind, kept by their enable and
// disable hooks, so a frame walks only what can draw instead of every component.
#pragma once

#include <algorithm>
#include <vector>

namespace talon {

template <class T>
class SceneList {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* item) {
        auto& list = items();
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    static void Remove(T* item) {
        auto& list = items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace talon
