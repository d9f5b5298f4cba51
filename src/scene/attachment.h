#pragma once

#include "data/vector.h"
#include "platform/signal.h"

#include <memory>
#include <string>
#include <vector>

namespace lumbrix {

class Displayable;
class Model;

/// A node of the tree of shown objects. It owns what it shows and the nodes that hang from it, and
/// is placed at an attachment point of its parent's model.
class Attachment {
public:
    /// Raised once for every node that is about to be deleted or to lose its displayable, while
    /// both still exist. Listeners forget the node and its model; they do not change the tree.
    using DropSignal = Signal<const Attachment&>;

    static constexpr int NoPoint = -1;
    static constexpr int NoSlot = -1;

    /// An empty root, whose whole tree reports to `signal`.
    explicit Attachment(const DropSignal* signal = nullptr);
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment();

    Attachment* parent() const { return parentNode; }
    Displayable* displayable() const { return shown.get(); }
    /// The displayable when it is a model, else null.
    Model* model() const;
    const std::vector<std::unique_ptr<Attachment>>& children() const { return childNodes; }

    /// Replaces what this node shows, by nothing when `object` is null. The children stay.
    void setDisplayable(std::unique_ptr<Displayable> object);

    Attachment* addChild(std::unique_ptr<Displayable> object, int point, int equipmentSlot = NoSlot,
                         float childScale = 1, float rotationX = 0, Vector3 offset = {});

    /// Loads a model and hangs it from this node. Returns null, and adds nothing, for an empty
    /// name, a negative point or a model that does not load.
    Attachment* addModelChild(const std::string& fileName, int point, int equipmentSlot = NoSlot,
                              float childScale = 1, float rotationX = 0, Vector3 offset = {});

    void delChild(const Attachment* child);
    void delSlot(int equipmentSlot);
    void delChildren();

    /// Advances the whole subtree by whole milliseconds.
    void tick(float milliseconds);
    void draw();
    void drawParticles();

    /// The attachment point of the parent's model.
    int id = NoPoint;
    /// The equipment slot that the node belongs to.
    int slot = NoSlot;
    float scale = 1;
    /// Degrees about x, y and z.
    Vector3 rot;
    Vector3 pos;

private:
    void delChildrenIf(const std::function<bool(const Attachment&)>& doomed);
    void announceDrop() const;

    const DropSignal* dropSignal;
    Attachment* parentNode = nullptr;
    std::unique_ptr<Displayable> shown;
    std::vector<std::unique_ptr<Attachment>> childNodes;
};

} // namespace lumbrix
