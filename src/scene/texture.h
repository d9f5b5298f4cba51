#pragma once

#include "data/manager.h"
#include "platform/image.h"

#include <utility>

namespace lumbrix {

/// A GL texture name.
using TextureId = unsigned int;

class Texture : public ManagedItem {
public:
    using ManagedItem::ManagedItem;

    /// Level 0 as the GL holds it; empty for a texture that did not load.
    Image getPixels() const;

    /// Both are 0 when the texture did not load.
    int width = 0;
    int height = 0;
    /// 0 when the file is missing.
    TextureId id = 0;
    bool compressed = false;
};

/// Every call needs a current GL context. Owners hold a `TextureRef`, which does the counting.
class TextureManager : public Manager<TextureId> {
public:
    /// A file that does not load still gets an id, of an empty texture.
    TextureId add(const std::string& name) override;

    /// A new texture, which `add` never hands out whatever its name.
    TextureId addImage(std::string name, const Image& image);

    /// Loads the file that `texture` names, or its local override, into the GL texture `id`.
    static void LoadBLP(TextureId id, Texture& texture);

private:
    void deleteItem(TextureId id) override;
};

inline TextureManager texturemanager;

/// One reference to a texture of `texturemanager`, or to none. Copies share the texture.
class TextureRef {
public:
    TextureRef() = default;
    /// The texture file of that archive name. Loading it changes the bound texture.
    explicit TextureRef(const std::string& name) : glName(texturemanager.add(name)) {}
    /// A texture of its own that shows `image`; the name is only a label.
    TextureRef(std::string name, const Image& image)
        : glName(texturemanager.addImage(std::move(name), image))
    {
    }
    TextureRef(const TextureRef& other) : glName(other ? texturemanager.retain(other.glName) : 0) {}
    TextureRef(TextureRef&& other) noexcept : glName(std::exchange(other.glName, 0)) {}
    TextureRef& operator=(TextureRef other) noexcept
    {
        std::swap(glName, other.glName);
        return *this;
    }
    ~TextureRef()
    {
        if (glName != 0)
            texturemanager.release(glName);
    }

    /// Whether it refers to a texture, loaded or not.
    explicit operator bool() const { return glName != 0; }
    bool operator==(const TextureRef&) const = default;

    /// 0 for none.
    TextureId id() const { return glName; }
    /// Binds it, or no texture, to GL_TEXTURE_2D.
    void bind() const;

    // Each of these is empty or 0 for no texture.
    const std::string& name() const { return texture().name; }
    int width() const { return texture().width; }
    int height() const { return texture().height; }
    bool loaded() const { return width() > 0; }
    Image pixels() const { return texture().getPixels(); }

private:
    const Texture& texture() const;

    TextureId glName = 0;
};

/// The picture of a texture file or of its local override, without the GL. It is logged and
/// reported like a texture that loads; empty when it does not.
Image LoadTextureImage(const std::string& name);

} // namespace lumbrix
