#include "scene/model/gl_matrix.h"
#include "scene/model/model.h"
#include "scene/model/model_buffers.h"
#include "scene/video.h"

namespace lumbrix {

namespace {

void DrawFromArrays(const Model& model, const ModelRenderPass& pass)
{
    glDrawRangeElements(GL_TRIANGLES, pass.vertexStart, pass.vertexEnd - 1,
                        static_cast<GLsizei>(pass.indexCount), GL_UNSIGNED_SHORT,
                        &model.indices[pass.indexStart]);
}

void DrawImmediately(const Model& model, const ModelRenderPass& pass)
{
    glBegin(GL_TRIANGLES);
    for (const auto index : std::span(model.indices).subspan(pass.indexStart, pass.indexCount)) {
        const auto [u, v] = model.origVertices[index].texcoords;
        glNormal3fv(model.normals[index].data());
        glTexCoord2f(u, v);
        glVertex3fv(model.vertices[index].data());
    }
    glEnd();
}

} // namespace

void Model::draw()
{
    if (animated) {
        animate(currentAnim());
        if (showModel)
            drawModel();
    } else if (showModel && dlist) {
        glCallList(dlist.id());
    }
}

void Model::drawModel() const
{
    const PushedVertexArrays arrays;
    const bool buffered = buffers && (!animGeometry || buffers->stream(vertices, normals));
    if (buffered)
        buffers->setArrays();

    if (showWireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const ModelRenderPass& pass : passes) {
        if (pass.init(*this)) {
            (buffered ? DrawFromArrays : DrawImmediately)(*this, pass);
            pass.deinit(*this);
        }
    }
    if (showWireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void Model::drawParticles() const
{
    for (const ParticleSystem& system : particleSystems) {
        ownTextureAt(system.textureIndex).bind();
        system.draw();
    }
    for (const RibbonEmitter& ribbon : ribbons) {
        ownTextureAt(ribbon.textureIndex).bind();
        ribbon.draw();
    }
}

void Model::drawBoundingVolume() const
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBegin(GL_TRIANGLES);
    for (const std::uint16_t index : boundTris)
        glVertex3fv((index < bounds.size() ? bounds[index] : Vector3()).data());
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void Model::drawBones() const
{
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINES);
    for (const Bone& bone : bones) {
        if (bone.parent >= 0) {
            glVertex3fv(bone.transPivot.data());
            glVertex3fv(bones[bone.parent].transPivot.data());
        }
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

void Model::setupAtt(AttachmentPoint id)
{
    if (const ModelAttachment* point = attachment(id))
        MultiplyCurrentMatrix(bones[point->bone].mat * Matrix::newTranslation(point->pos));
}

void ModelCamera::setup() const
{
    if (!ok)
        return;

    constexpr double DegreesPerFovUnit = 34.5, FarClipReach = 5;
    const double aspect =
        static_cast<double>(std::max(videoSettings.xRes, 1)) / std::max(videoSettings.yRes, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov * DegreesPerFovUnit, aspect, nearclip, farclip * FarClipReach);

    const Vector3 eye = pos + tPos.valueAt(0, 0), centre = target + tTarget.valueAt(0, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, 0, 1, 0);
}

} // namespace lumbrix
