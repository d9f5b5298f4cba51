/*
 * Sets and undoes the fixed-function GL state for drawing one render pass. `init` asks the model
 * whether the pass is visible and, if so, sets colour, blending, texture and texture matrix; the
 * geometry is then drawn, and `deinit` takes the state back. `deinit` belongs only after an `init`
 * that returned true, as it pops a matrix that `init` pushed. It works out the opacity anew, so
 * the model's alpha, animation and time must stay the same in between.
 */
#include "platform/log.h"
#include "scene/model/model.h"

namespace lumbrix {

namespace {

/// The least alpha that the alpha test lets through: in a pass that asks for it, and otherwise.
constexpr float CutoutAlpha = 0.7f, DefaultCutoutAlpha = 0.04f;

constexpr float ReflectionShininess = 18;

// Relies on the enum's order, with `Opaque` first and `Modulate2x` last.
bool IsKnown(BlendMode mode)
{
    return mode >= BlendMode::Opaque && mode <= BlendMode::Modulate2x;
}

void Blend(GLenum source, GLenum destination)
{
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
}

void BeginBlending(BlendMode mode)
{
    // An unknown mode is only logged; the default case then blends it like `Modulate2x`.
    if (!IsKnown(mode))
        Log("[Error] Unknown blendmode: {}\n", static_cast<int>(mode));

    switch (mode) {
    case BlendMode::Opaque:
        return;
    case BlendMode::AlphaTest:
        glEnable(GL_ALPHA_TEST);
        return glAlphaFunc(GL_GEQUAL, CutoutAlpha);
    case BlendMode::Alpha:
        return Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Additive:
        return Blend(GL_SRC_COLOR, GL_ONE);
    case BlendMode::AdditiveAlpha:
        return Blend(GL_SRC_ALPHA, GL_ONE);
    default:
        // Both factors together give twice the product of source and destination, so a source of
        // 0.5 leaves the picture as it is.
        return Blend(GL_DST_COLOR, GL_SRC_COLOR);
    }
}

void EndBlending(BlendMode mode)
{
    if (mode == BlendMode::AlphaTest) {
        glDisable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, DefaultCutoutAlpha);
    } else if (mode != BlendMode::Opaque) {
        glDisable(GL_BLEND);
        // After a known mode the blend function stays as it was set, since `Blend` sets it anew
        // each time.
        if (!IsKnown(mode))
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

/// A solid pass that fades has to be blended after all.
bool FadesSolid(const ModelRenderPass& pass, float opacity)
{
    return opacity < 1 &&
           (pass.blendmode == BlendMode::Opaque || pass.blendmode == BlendMode::AlphaTest);
}

/// What is lit takes its opacity from the diffuse material, not from the current colour.
void SetMaterial(Vector4 emission, float opacity)
{
    glMaterialfv(GL_FRONT, GL_EMISSION, emission.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Vector4{1, 1, 1, opacity}.data());
}

// Wrapping belongs to the bound texture, so both calls for a pass must run while its texture is
// bound.
void SetWrapping(const ModelRenderPass& pass, GLint mode)
{
    if (pass.swrap)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    if (pass.twrap)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void SetSphereMapping(bool on)
{
    SetEnabled(GL_TEXTURE_GEN_S, on);
    SetEnabled(GL_TEXTURE_GEN_T, on);
    if (on) {
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, ReflectionShininess);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    }
}

} // namespace

PassColors Model::colorsOf(const ModelRenderPass& pass) const
{
    PassColors result{.ocol = {1, 1, 1, 1}};
    // The colour track is read from animation 0, but its opacity from the current animation.
    if (IndexOrNone(pass.color, colors) >= 0 && colors[pass.color].color.hasKeys(0)) {
        const auto& [color, opacity] = colors[pass.color];
        const Vector3 rgb = color.valueAt(0, animtime);
        const float a = opacity.hasKeys(anim) ? opacity.valueAt(anim, animtime) : 1;
        // A lit pass gets a black current colour and shows its colour as emission through `ecol`;
        // an unlit one carries it in both.
        result = {.ocol = WithW(pass.unlit ? rgb : Vector3(), a), .ecol = WithW(rgb, a)};
    }
    // Transparency multiplies the colour's opacity, so 0.5 and 0.5 give 0.25. `ecol` is left
    // alone.
    if (pass.opacity >= 0 && transparency[pass.opacity].trans.hasKeys(0))
        result.ocol.w *= transparency[pass.opacity].trans.valueAt(0, animtime);
    return result;
}

bool Model::isDrawn(const ModelRenderPass& pass) const
{
    const auto [ocol, ecol] = colorsOf(pass);
    // A colour index that yields no colour leaves `ecol` at its default, which hides the pass.
    return showGeosets[pass.geoset] && ocol.w > 0 && (pass.color < 0 || ecol.w > 0);
}

bool ModelRenderPass::init(const Model& model) const
{
    if (!model.isDrawn(*this))
        return false;

    const auto [ocol, ecol] = model.colorsOf(*this);
    const float shown = ocol.w * model.alpha;
    glColor4fv(WithW(ocol.xyz(), shown).data());
    if (color >= 0 || opacity >= 0)
        SetMaterial(ecol, shown);
    if (unlit)
        glDisable(GL_LIGHTING);

    BeginBlending(blendmode);
    // A fading `AlphaTest` pass gets both the alpha test and blending.
    if (FadesSolid(*this, shown))
        BeginBlending(BlendMode::Alpha);
    if (noZWrite)
        glDepthMask(GL_FALSE);

    model.textureAt(tex).bind();
    SetWrapping(*this, GL_REPEAT);
    if (useEnvMap)
        SetSphereMapping(true);
    // The matrix mode stays on the texture matrix until `deinit`, so a modelview change in between
    // would hit the wrong matrix.
    if (texanim >= 0) {
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        model.texAnims[texanim].setup(model.anim);
    }
    return true;
}

void ModelRenderPass::deinit(const Model& model) const
{
    if (texanim >= 0) {
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    if (useEnvMap)
        SetSphereMapping(false);
    SetWrapping(*this, GL_CLAMP_TO_EDGE);

    if (noZWrite)
        glDepthMask(GL_TRUE);
    EndBlending(blendmode);
    // Needed besides the call above, which for a solid mode does not turn blending off.
    if (FadesSolid(*this, model.colorsOf(*this).ocol.w * model.alpha))
        EndBlending(BlendMode::Alpha);
    if (cull)
        glDisable(GL_CULL_FACE);

    if (unlit)
        glEnable(GL_LIGHTING);
    // Back to no emission, with the model's own alpha as the opacity, under the same condition as
    // in `init`.
    if (color >= 0 || opacity >= 0)
        SetMaterial({0, 0, 0, 1}, model.alpha);
}

void TextureAnim::setup(int anim) const
{
    // Replaces the current matrix, which `init` has pushed beforehand. GL applies the last call
    // first: a coordinate is scaled, then turned, then moved, so 1 with a scale of 2 and a shift
    // of 0.25 becomes 2.25 when there is no turn.
    glLoadIdentity();
    if (trans.hasKeys(anim))
        glTranslatef(tval.x, tval.y, tval.z);
    if (rot.hasKeys(anim))
        glRotatef(rval.x, 0, 0, 1);
    if (scale.hasKeys(anim))
        glScalef(sval.x, sval.y, sval.z);
}

} // namespace lumbrix
