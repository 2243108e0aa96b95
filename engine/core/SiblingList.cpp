/*
 * Keeps siblings in a vector of owning pointers while every object stores its own slot number, so
 * a lookup is one index and one pointer comparison. Take may leave a null entry, counted in
 * holes_; index-based calls and iteration run Compact first, which closes the gaps and renumbers.
 * push_back and Take work on raw slots and do without that pass.
 */
#include "engine/core/SiblingList.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <utility>

namespace engine {

SiblingList::SiblingList() = default;
SiblingList::~SiblingList() = default;

std::size_t SiblingList::size() const { return items_.size() - holes_; }

const SiblingList::Slot& SiblingList::operator[](std::size_t index) const {
    Compact();
    return items_[index];
}

std::vector<SiblingList::Slot>::const_iterator SiblingList::begin() const {
    Compact();
    return items_.cbegin();
}

std::vector<SiblingList::Slot>::const_iterator SiblingList::end() const {
    Compact();
    return items_.cend();
}

std::size_t SiblingList::IndexOf(const SceneObject& object) const {
    Compact();
    const std::size_t slot = object.siblingSlot_;
    // Take leaves siblingSlot_ as it was, so the number alone proves nothing: the pointer
    // comparison tells whether object is still here.
    return slot < items_.size() && items_[slot].get() == &object ? slot : size();
}

void SiblingList::push_back(Slot object) {
    object->siblingSlot_ = items_.size();
    items_.push_back(std::move(object));
}

SiblingList::Slot SiblingList::Take(const SceneObject& object) {
    const std::size_t slot = object.siblingSlot_;
    if (slot >= items_.size() || items_[slot].get() != &object) return nullptr;
    Slot taken = std::move(items_[slot]);
    if (slot + 1 == items_.size()) {
        items_.pop_back();
        // Holes just before the end close for free.
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
    } else {
        ++holes_;
    }
    return taken;
}

SiblingList::Slot SiblingList::TakeAt(std::size_t index) {
    Compact();
    return Take(*items_[index]);
}

void SiblingList::Move(std::size_t from, std::size_t to) {
    Compact();
    if (from == to) return;
    const auto first = items_.begin() + std::ptrdiff_t(std::min(from, to));
    const auto last = items_.begin() + std::ptrdiff_t(std::max(from, to)) + 1;
    // With A B C D, moving 1 to 3 rotates B C D left into A C D B; moving 3 to 1 rotates right
    // into A D B C.
    if (from < to)
        std::rotate(first, first + 1, last);
    else
        std::rotate(first, last - 1, last);
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i) items_[i]->siblingSlot_ = i;
}

void SiblingList::Compact() const {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        // kept never passes i, so no unread entry is overwritten: A, null, C, null, E ends as A,
        // C, E with slots 0, 1, 2.
        if (kept != i) items_[kept] = std::move(items_[i]);
        items_[kept]->siblingSlot_ = kept;
        ++kept;
    }
    items_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
