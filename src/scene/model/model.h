#pragma once

#include "data/manager.h"
#include "scene/displayable.h"
#include "scene/gl.h"
#include "scene/model/anim_player.h"
#include "scene/model/model_data.h"
#include "scene/model/model_view.h"
#include "scene/texture.h"

namespace lumbrix {

class ModelBuffers;
struct ModelFiles;

/// The file that a model of this name is read from.
std::string ModelFileName(std::string_view name);

/// How a shown model was built.
enum class ModelType { Plain = 0, Character = 1, Npc = 3 };

struct PassColors {
    /// The diffuse colour, with the pass's opacity.
    Vector4 ocol;
    /// The emitted colour; zero for a pass without a colour track.
    Vector4 ecol;
};

/// An M2 model from the archives: its file's data, one of its views, its textures and its pose.
/// It is made, drawn and destroyed with the GL context current.
class Model : public ManagedItem, public Displayable, public ModelData, public ModelView {
public:
    /// The name's extension is taken to be ".m2". A model that does not load is logged, is empty
    /// and has `ok` false. One that is neither animated nor forced to be is drawn once, into a
    /// display list, and ignores every later change but that of `showModel`.
    explicit Model(const std::string& fileName, bool forceAnim = false);
    ~Model() override;

    /// Loads another view, with all its geosets shown. The old one stays when that fails.
    void setLOD(int index);

    // The pose.

    /// The sequence that the player is at; 0 for a model without sequences.
    int currentAnim() const { return animPlayer ? animPlayer->animIndex() : 0; }

    /// Poses the model for a sequence at the player's frame, with its billboards facing the GL's
    /// current view, and moves its ribbons on. It changes no GL state.
    void animate(int animIndex);

    /// Poses the bones, vertices, lights and texture animations, with the player's overlays and
    /// without the GL. Billboards face the viewer of the model-view matrix `view`.
    void pose(AnimTime at, const Matrix& view = {});

    /// Lets `ms` pass for the player and the particles.
    void update(int ms) override;
    void updateEmitters(float seconds);

    // What a pass looks like in the current pose. None of these touches the GL.

    bool isDrawn(const ModelRenderPass& pass) const;
    PassColors colorsOf(const ModelRenderPass& pass) const;
    /// The texture file, or what replaces it, of a texture index such as `ModelRenderPass::tex`.
    const TextureRef& textureAt(int index) const;
    /// The same for an emitter, which takes no replaceable texture.
    const TextureRef& ownTextureAt(int index) const;

    /// Gives the first texture of a type another name in `TextureList`, if there is one.
    void renameTexture(TextureType type, const std::string& newName);

    // Drawing.

    /// Animates the model, then draws it.
    void draw() override;
    void drawModel() const;
    void drawParticles() const;
    void drawBoundingVolume() const;
    void drawBones() const;
    void setupAtt(AttachmentPoint id) override;
    void setupAtt2(AttachmentPoint id) override { setupAtt(id); }

    /// The bytes of the model file.
    ByteView fileBytes() const { return source->model; }

    bool ok = false;
    bool animated = false;
    /// The archive names of the model file and of the loaded view.
    std::string modelName, lodName;

    /// Per texture index; none for a replaceable texture.
    std::vector<TextureRef> textures;
    EnumArray<TextureType, TextureRef, TextureTypeCount> replaceTextures;

    /// Null unless the model is animated and has sequences.
    std::unique_ptr<AnimPlayer> animPlayer;
    /// Takes its time from `globalTime` instead of its player.
    bool useGlobalClock = false;
    /// The sequence and time of the current pose.
    int anim = 0;
    std::uint32_t animtime = 0;
    /// The current pose, per vertex. Normals have length 1 or 0.
    std::vector<Vector3> vertices, normals;

    ModelType modelType = ModelType::Plain;
    bool isChar = false;
    bool closeRHand = false, closeLHand = false;

    bool showModel = false;
    bool showTexture = true;
    bool showParticles = false;
    bool showWireframe = false;
    bool showBones = false;
    bool showBounds = false;
    float alpha = 1;
    /// Where the view places it, and its turns about x, y and z in degrees.
    Vector3 pos, rot;

private:
    void load(bool forceAnim);
    void loadTextures();
    void calcBones(AnimTime at, const Matrix& view);

    /// What `source` points into.
    std::unique_ptr<ModelFiles> files;
    /// Of an animated model, where the GL has them.
    std::unique_ptr<ModelBuffers> buffers;
    /// Of a static model.
    GlDisplayList dlist;
};

} // namespace lumbrix
