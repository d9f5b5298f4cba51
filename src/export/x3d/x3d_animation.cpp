/*
 * Adds the playing animation to an X3D scene as whole sets of corner positions. The user picks a
 * rate, the model is posed once for each key frame, and each drawn pass then gets an interpolator
 * with its part of the samples. One looping timer drives them all through routes. The shapes must
 * already be written, under names made from the same pass indices.
 */
#include "export/x3d/x3d_animation.h"

#include "export/export_geometry.h"
#include "export/vertex_texts.h"
#include "platform/log.h"
#include "platform/text.h"

namespace lumbrix {
namespace {

/// Each key frame holds the whole mesh, and a damaged file may claim an animation of days.
constexpr std::uint64_t MostKeyFrames = 10000;

// The longest single track of the current animation, not the sum over tracks or bones.
int GetMaxBoneKeyCount(const Model& model)
{
    const int anim = model.currentAnim();
    std::size_t most = 0;
    for (const Bone& bone : model.bones)
        most = std::max({most, bone.trans.keys(anim).size(), bone.rot.keys(anim).size(),
                         bone.scale.keys(anim).size()});
    return static_cast<int>(most);
}

int AskX3DKeyFrameRate(const Model& model, const KeyFrameRateQuestion& ask)
{
    // This maximum is also the answer to a cancelled question. A refused text comes back as the
    // next proposal: with a maximum of 12, "5x" is asked again and "5" is taken.
    const int max = GetMaxBoneKeyCount(model);
    // With a maximum of 0, no answer would do.
    for (std::optional<std::string> text = "5"; max > 0 && (text = ask(max, *text));) {
        const int rate = LeadingInt(*text);
        // Checks the whole text, since a leading number alone would let "5x" pass. The search
        // starts at 1 after a plus sign, and otherwise at 0.
        const bool isInteger =
            text->find_first_not_of("0123456789", text->starts_with('+')) == std::string::npos;
        if (isInteger && rate >= 1 && rate <= max)
            return rate;
    }
    return max;
}

/// The last of them is the first again when the steps fill the animation exactly.
std::vector<VertexTexts> SampleFrames(Model& model, std::uint32_t length, std::uint32_t keyFrames)
{
    // Puts the old pose back on every way out, also when a sample throws.
    const ScopeExit restore(
        [&model, before = AnimTime{model.anim, model.animtime}] { model.pose(before); });
    std::vector<VertexTexts> frames;
    for (std::uint32_t key = 0; key <= keyFrames; ++key) {
        // For 1000 ms and 4 key frames the times are 0, 250, 500, 750 and, by the remainder, 0
        // again; with 3 they are 0, 333, 666 and 999. The caller has made sure that the divisor is
        // not 0.
        model.pose({model.currentAnim(), key * (length / keyFrames) % length});
        frames.push_back(PositionTexts(model, false));
    }
    return frames;
}

void WriteInterpolator(IndentedWriter& writer, const DrawnPass& drawn,
                       const std::vector<VertexTexts>& frames)
{
    TextFile& out = writer.out;
    // There is one more sample than steps. Four steps give the keys 0, 0.25, 0.5 and 0.75, and the
    // 1.0 written after them belongs to the last sample.
    const std::size_t keyFrames = frames.size() - 1;
    writer.begin("<CoordinateInterpolator DEF='ci_{}' key='", drawn.index);
    for (std::size_t key = 0; key < keyFrames; ++key)
        out.write("{:f} ", static_cast<float>(key) / keyFrames);
    out.write(" 1.0' keyValue='");
    for (const VertexTexts& positions : frames) {
        // Same order and number of corners as in the shape's coordinates, which these values
        // replace as a whole.
        for (const std::uint16_t index : drawn.indices)
            out.line("{} ", positions[index]);
    }
    out.line("' />");
    writer.line("<ROUTE fromNode='ts' fromField='fraction_changed' toNode='ci_{}' "
                "toField='set_fraction' />",
                drawn.index);
    writer.line(
        "<ROUTE fromNode='ci_{0}' fromField='value_changed' toNode='pl_{0}' toField='set_point' />",
        drawn.index);
}

} // namespace

void WriteX3DAnimation(IndentedWriter& writer, Model& model, const KeyFrameRateQuestion& ask)
{
    if (model.bones.empty() || !model.animPlayer)
        return;

    const std::uint32_t length = model.animPlayer->getFrameCount();
    // Multiplied in 64 bits, as a long animation would overflow 32. At 5 per second, 2000 ms give
    // 10 key frames.
    const std::uint64_t keyFrames = std::uint64_t{length} * AskX3DKeyFrameRate(model, ask) / 1000;
    // A count of 0 would be divided by, and one above the length would make every step 0 ms long.
    if (keyFrames == 0 || keyFrames >= length || keyFrames > MostKeyFrames) {
        Log("Warning: The animation is left out: {} key frames do not fit {} ms.", keyFrames,
            length);
        return;
    }

    writer.line("<TimeSensor DEF='ts'  cycleInterval='{:f}'  loop='TRUE' />", length / 1000.0f);
    const std::vector<VertexTexts> frames = SampleFrames(model, length, keyFrames);
    for (const DrawnPass& drawn : DrawnPasses(model))
        WriteInterpolator(writer, drawn, frames);
}

} // namespace lumbrix
