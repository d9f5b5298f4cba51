/*
 * Keeps a tree of nodes that own what they show and the nodes below them, and draws it with GL's
 * matrix stack. Ticking and drawing walk from parent to child; while drawing, a node's matrix
 * stays pushed until its children are done, so they inherit its placement and its siblings do not.
 * Children take over the pointer to the drop signal from the node that adds them. As destructors
 * still raise that signal, it must outlive the tree.
 */
#include "scene/attachment.h"

#include "scene/frame_state.h"
#include "scene/gl.h"
#include "scene/model/model.h"
#include "scene/video.h"

#include <algorithm>
#include <optional>

namespace lumbrix {
namespace {

void DrawModel(Model& model)
{
    const bool seeThrough = model.showModel && model.alpha != 1;
    // Lives until the function returns, so the changed material covers model.draw(). An opaque
    // model pushes nothing.
    std::optional<PushedAttributes> material;
    if (seeThrough) {
        material.emplace(GL_LIGHTING_BIT);
        // With colour material on, the current colour could replace the alpha set in the next
        // line.
        glDisable(GL_COLOR_MATERIAL);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, Vector4{1, 1, 1, model.alpha}.data());
    }
    SetEnabled(GL_BLEND, seeThrough);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetEnabled(GL_TEXTURE_2D, model.showTexture && !videoSettings.useMasking);
    model.draw();
}

void DrawBoundsAndBones(Model& model)
{
    if (videoSettings.useMasking || !(model.showBounds || model.showBones))
        return;

    const PushedAttributes state(GL_ENABLE_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    if (model.showBounds)
        model.drawBoundingVolume();
    if (model.showBones)
        model.drawBones();
}

} // namespace

Attachment::Attachment(const DropSignal* signal) : dropSignal(signal) {}

Attachment::~Attachment()
{
    // The node reports itself before its children do, and its displayable still exists because
    // members die only after this body.
    announceDrop();
    delChildren();
}

Model* Attachment::model() const
{
    return dynamic_cast<Model*>(shown.get());
}

void Attachment::setDisplayable(std::unique_ptr<Displayable> object)
{
    if (shown)
        announceDrop();
    shown = std::move(object);
}

Attachment* Attachment::addChild(std::unique_ptr<Displayable> object, int point, int equipmentSlot,
                                 float childScale, float rotationX, Vector3 offset)
{
    // Each node has its own heap allocation, so the returned pointer stays valid when the vector
    // grows.
    Attachment& child = *childNodes.emplace_back(std::make_unique<Attachment>(dropSignal));
    child.parentNode = this;
    child.shown = std::move(object);
    child.id = point;
    child.slot = equipmentSlot;
    child.scale = childScale;
    child.rot.x = rotationX;
    child.pos = offset;
    return &child;
}

Attachment* Attachment::addModelChild(const std::string& fileName, int point, int equipmentSlot,
                                      float childScale, float rotationX, Vector3 offset)
{
    if (fileName.empty() || point < 0)
        return nullptr;
    auto loaded = std::make_unique<Model>(fileName, true);
    if (!loaded->ok)
        return nullptr;
    return addChild(std::move(loaded), point, equipmentSlot, childScale, rotationX, offset);
}

// Compares addresses among the direct children only; null or a deeper node matches nothing.
void Attachment::delChild(const Attachment* child)
{
    delChildrenIf([&](const Attachment& node) { return &node == child; });
}

// Drops every direct child with this slot. NoSlot therefore drops all children that were added
// without one.
void Attachment::delSlot(int equipmentSlot)
{
    delChildrenIf([&](const Attachment& node) { return node.slot == equipmentSlot; });
}

void Attachment::delChildren()
{
    delChildrenIf([](const Attachment&) { return true; });
}

void Attachment::delChildrenIf(const std::function<bool(const Attachment&)>& doomed)
{
    // They leave the tree before they die, so that a listener finds the tree whole.
    std::vector<std::unique_ptr<Attachment>> dropped;
    for (auto& child : childNodes) {
        if (doomed(*child))
            dropped.push_back(std::move(child));
    }
    // Moving out left null entries, which tick() and draw() would dereference. The dropped nodes
    // die after this, and each destructor raises the signal.
    std::erase(childNodes, nullptr);
}

void Attachment::announceDrop() const
{
    if (dropSignal)
        dropSignal->notify(*this);
}

void Attachment::tick(float milliseconds)
{
    if (shown)
        shown->update(static_cast<int>(milliseconds));
    for (const auto& child : childNodes)
        child->tick(milliseconds);
}

void Attachment::draw()
{
    const PushedMatrix matrix;
    // A root, or a child of a node that shows nothing, stays at the inherited matrix.
    if (shown && parentNode && parentNode->shown)
        parentNode->shown->setupAtt(static_cast<AttachmentPoint>(id));

    if (Model* held = model()) {
        // Scaling comes first and so stretches the offset too: with scale 2, a pos.x of 1 moves
        // the model by 2.
        glScalef(scale, scale, scale);
        TranslateAndTurn(pos, rot);
        DrawModel(*held);
        DrawBoundsAndBones(*held);
    } else if (shown) {
        shown->draw();
    }

    for (const auto& child : childNodes)
        child->draw();
}

void Attachment::drawParticles()
{
    const PushedMatrix matrix;
    if (Model* held = model()) {
        if (parentNode && parentNode->shown)
            parentNode->shown->setupAtt2(static_cast<AttachmentPoint>(id));
        glScalef(scale, scale, scale);
        glRotatef(rot.y, 0, 1, 0);
        glTranslatef(pos.x, pos.y, pos.z);
        // The matrix is set even when these particles are hidden, because the children build on
        // it.
        if (held->showParticles)
            held->drawParticles();
    }

    for (const auto& child : childNodes)
        child->drawParticles();
}

} // namespace lumbrix
