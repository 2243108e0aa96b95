#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

// The children of one object or the roots of one scene, in sibling order, owning them.
// - Each object keeps its slot in the list, so finding its place costs nothing. Take leaves a hole rather than
//   closing the gap, and the next read closes every hole in one pass: taking many siblings in a row (the roots
//   destroyed at the end of a frame, children moved to another parent one by one) costs one pass over the list,
//   not one per object. Taking the last sibling leaves no hole.
// - Reads (size, index, iteration) never see a hole. Iterators and references stay valid until the next change.
// - Main thread only, like the scene tree.
class SiblingList {
public:
    using Slot = std::unique_ptr<SceneObject>;

    SiblingList();
    ~SiblingList();
    SiblingList(const SiblingList&) = delete;
    SiblingList& operator=(const SiblingList&) = delete;

    // --- reads ---
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Unchecked, like a vector's: index < size().
    const Slot& operator[](std::size_t index) const;
    std::vector<Slot>::const_iterator begin() const;
    std::vector<Slot>::const_iterator end() const;
    // The sibling index of object; size() when it is not in this list.
    std::size_t IndexOf(const SceneObject& object) const;

    // --- changes ---
    // Puts object last.
    void push_back(Slot object);
    // Takes object out, handing over its ownership; none when it is not in this list.
    Slot Take(const SceneObject& object);
    // Takes the sibling at index (< size()) out.
    Slot TakeAt(std::size_t index);
    // Moves the sibling at from (< size()) to to (< size()), the others keeping their order.
    void Move(std::size_t from, std::size_t to);

private:
    // Closes the holes, renumbering the slots of the siblings that move.
    void Compact() const;

    mutable std::vector<Slot> items_;  // in sibling order; null where a sibling was taken
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
