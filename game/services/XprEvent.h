// A shared event without arguments, as the cross-promotion manager fires them to its views:
// listeners subscribe with a callback and leave with the id they got. Firing calls the
// listeners present when it began, so a listener may leave or join from inside.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class XprEvent {
public:
    int Subscribe(std::function<void()> listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Fire() {
        auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot)
            if (IsSubscribed(id)) listener();
    }
    bool IsSubscribed(int id) const {
        for (const auto& entry : listeners_)
            if (entry.first == id) return true;
        return false;
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int lastId_ = 0;
};
