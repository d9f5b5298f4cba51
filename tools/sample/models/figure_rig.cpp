/*
 * Builds the skeleton of a figure, hangs its attachment points on it and poses it for eight
 * animations. AddRig drives it all: Skeleton yields the bones, AddAttachments fixes points to them
 * by bone number, and each pose function is handed to Animate, which calls for a Pose at a time t.
 * The pose functions share small helpers: Breathe lays down a resting stance that most of them
 * start from, while Curl and Flutter move the fingers and the loose parts. Bone numbers tie
 * everything together, so the order of the bones, the left half before its twins, has to stay as
 * it is.
 */
#include "sample/models/figure.h"
#include "sample/models/names.h"
#include "sample/models/rig.h"

namespace lumbrix::sample::figure {
namespace {

// The offset leads from a bone of the left half to its twin. The sign flips rolls and yaws, which
// mirror between the sides, while pitches are mostly given alike to both.
constexpr Side Left{0, 1}, Right{ToTwin, -1};

// The place of a bone in this list is its number, and both the parents here and the poses refer to
// it by that number. A bone inserted in the middle shifts all those after it.
std::vector<M2Bone> Skeleton(const Build& build)
{
    // Each entry is a parent, a pivot and, for some, a role. Pivots are measured from the model's
    // origin, not from the parent: the jaw lies at 1.7 though its parent, the head, is already at
    // 1.58.
    std::vector<M2Bone> bones{{-1, {0, 0, 0.92f}, KeyBone::Root},
                              {Root, {0, 0, 0.95f}, KeyBone::Waist},
                              {Root, {0, 0, 1.05f}, KeyBone::SpineLow},
                              {Spine, {0, 0, 1.25f}},
                              {Chest, {0, 0, 1.58f}, KeyBone::Head},
                              {Head, {0, 0, 1.7f}, KeyBone::Jaw},
                              {Head, {-0.25f, 0, 1.9f}},
                              {Chest, {-0.12f, 0, 1.48f}},
                              {Cape1, {-0.24f, 0, 1}},
                              {Chest, {0, 0.06f, 1.48f}},
                              {Shoulder, build.shoulder()},
                              {Arm, build.elbow()},
                              {Forearm, build.wrist()}};
    // The four fingers sit side by side in the list and the thumb comes right after them; Curl and
    // the table of roles count on that.
    for (int finger = 0; finger < 4; ++finger)
        bones.push_back({Hand, build.knuckle(finger)});
    bones.insert(bones.end(), {{Hand, build.wrist() + Vector3{0.04f, 0, -0.045f}},
                               {Waist, Hip},
                               {Thigh, Knee},
                               {Shin, Ankle}});
    // The bones up to here from Shoulder on form the left half, and they get their twins together.
    // Bones on the middle line must therefore stand before Shoulder.
    AddTwins(bones, Shoulder);

    using enum KeyBone;
    // These roles differ between left and right, so they are given only once both halves exist.
    const std::tuple<int, KeyBone, KeyBone> roles[] = {{Shoulder, ShoulderL, ShoulderR},
                                                       {Arm, ArmL, ArmR},
                                                       {Finger1, LFingerIndex, RFingerIndex},
                                                       {Finger1 + 1, LFingerMiddle, RFingerMiddle},
                                                       {Finger1 + 2, LFingerRing, RFingerRing},
                                                       {Finger1 + 3, LFingerPinky, RFingerPinky},
                                                       {Thumb, LThumb, RThumb}};
    for (const auto& [bone, left, right] : roles) {
        bones[bone].role = left;
        bones[Twin(bone)].role = right;
    }
    return bones;
}

void AddAttachments(M2& model, const Build& build)
{
    using Point = AttachmentPoint;
    // A pair is described by its left point alone. The right one hangs on the twin bone with y
    // negated, so a y of 0.06 becomes -0.06, while x and z stay.
    const auto pair = [&](Point left, Point right, int bone, Vector3 at) {
        model.attachments.push_back({left, bone, at});
        model.attachments.push_back({right, Twin(bone), Scaled(at, {1, -1, 1})});
    };
    pair(Point::LeftPalm, Point::RightPalm, Hand, build.wrist() + Vector3{0, -0.028f, -0.08f});
    pair(Point::LeftShoulder, Point::RightShoulder, Arm, build.shoulder());
    pair(Point::LeftElbow, Point::RightElbow, Forearm, build.elbow());
    pair(Point::LeftKnee, Point::RightKnee, Shin, Knee);
    model.attachments.insert(model.attachments.end(), {{Point::Helmet, Head, {0, 0, 1.85f}},
                                                       {Point::Back, Chest, {-0.13f, 0, 1.35f}},
                                                       {Point::Mouth, Head, {0.16f, 0, 1.66f}},
                                                       {Point::Above, Root, {0, 0, 2.2f}}});

    // A point has no direction of its own, so these get a bone that turns the item.
    const auto turned = [&](Point id, int bone, Vector3 at, Quaternion rotation) {
        model.attachments.push_back({id, AddFixedBone(model, bone, at, rotation), at});
    };
    // The two sheaths on the back share the first two turns and differ in the last, 25 against
    // -25, which makes their items lean in opposite ways.
    const auto onBack = [](float lean) {
        return Then(Then(Turn(AxisX, 90), Turn(AxisY, 98)), Turn(AxisX, lean));
    };
    turned(Point::LeftWrist, Forearm, build.wrist() + Vector3{0.04f, 0.05f, 0.08f},
           Turn(AxisZ, 138));
    turned(Point::RightBackSheath, Chest, {-0.2f, -0.17f, 1.52f}, onBack(25));
    turned(Point::LeftBackSheath, Chest, {-0.22f, 0.17f, 1.52f}, onBack(-25));
    turned(Point::MiddleBackSheath, Chest, {-0.24f, 0, 1.25f}, Turn(AxisZ, -90));
    turned(Point::LeftBack, Chest, {-0.25f, 0, 1.15f}, Then(Turn(AxisY, -86), Turn(AxisX, -25)));
    turned(Point::LeftHipSheath, Waist, {0.12f, 0.21f, 1.02f}, Turn(AxisY, 125));
    turned(Point::RightHipSheath, Waist, {0.12f, -0.21f, 1.02f}, Turn(AxisY, 125));
}

// Bends the fingers of one hand, the thumb by half as much. For the right side the sign is -1, so
// 70 degrees give rolls of 70 for the fingers and 35 for the thumb; the left gets -70 and -35.
// Negative degrees spread the hand open, as Greet does.
void Curl(Pose& pose, Side side, float degrees)
{
    for (int finger = Finger1; finger < Thumb; ++finger)
        pose.roll(finger + side.offset, -side.sign * degrees);
    pose.roll(Thumb + side.offset, -side.sign * degrees / 2);
}

// `lift` is the steady part and `swing` the moving one. The lower half of the cape follows the
// upper by 0.2 of a wave, and the hair by 0.1, so that the motion seems to travel through them.
void Flutter(Pose& pose, float t, float lift, float swing)
{
    pose.pitch(Cape1, lift + swing * Wave(t)).pitch(Cape2, lift / 2 + swing * Wave(t - 0.2f));
    pose.pitch(Locks, lift + swing * Wave(t - 0.1f));
}

void Breathe(Pose& pose, float t)
{
    // The head is a child of the chest, so it turns against it, a little late, and stays nearly
    // level.
    pose.pitch(Chest, -1.5f * Wave(t)).pitch(Head, 1.5f * Wave(t - 0.1f));
    Flutter(pose, t, 2, 2);
    for (const Side side : {Left, Right}) {
        pose.roll(Shoulder + side.offset, side.sign * 1.5f * Wave(t));
        pose.pitch(Arm + side.offset, 5).pitch(Forearm + side.offset, -22 - 2 * Wave(t - 0.1f));
        pose.yaw(Arm + side.offset, side.sign * 14).yaw(Thigh + side.offset, side.sign * 8);
        // The foot undoes the roll that it inherits from the thigh, which keeps the sole flat
        // while the legs stand apart.
        pose.roll(Thigh + side.offset, side.sign * 2.5f)
            .roll(Foot + side.offset, -side.sign * 2.5f);
        Curl(pose, side, 22);
    }
}

void Stand(Pose& pose, float t)
{
    // Stand lasts 6000, twice as long as Ride, so at double speed both breathe at the same rate.
    Breathe(pose, 2 * t);
    pose.yaw(
        Head,
        Curve(t, {{0, 0}, {0.2f, 0}, {0.32f, 20}, {0.5f, 17}, {0.64f, -15}, {0.85f, -12}, {1, 0}}));
    pose.roll(Spine, 1.5f * Wave(t)).roll(Head, -3 * Wave(t));
}

/// `pace` is 0 for a walk and 1 for a run.
void Stride(Pose& pose, float t, float pace)
{
    // The factor changes its sign between the gaits: it is 0.02 for a walk and -0.04 for a run, so
    // the body is high in one where it is low in the other. The bob uses 2 * t since each stride
    // holds two steps.
    pose.joints[Root].shift.z = (0.02f - 0.06f * pace) * Wave(2 * t + 0.25f) - 0.022f;
    // Waist and chest hang on separate branches below the root and twist against each other; the
    // head takes back part of the chest's turn.
    pose.yaw(Waist, -6 * Wave(t)).yaw(Chest, (7 + 6 * pace) * Wave(t)).yaw(Head, -5 * Wave(t));
    pose.pitch(Spine, 3 + 12 * pace).pitch(Head, -2 - 8 * pace);
    Flutter(pose, 2 * t, 7 + 22 * pace, 4 + 4 * pace);
    for (const Side side : {Left, Right}) {
        const float ahead = side.sign * Wave(t);
        // Only the positive half counts, and the signs differ, so one leg at most is lifted at a
        // time. At 1 the knee of a walk bends by 5 + 48 = 53 degrees, that of a run by 19 + 90 =
        // 109.
        const float swinging = std::max(0.f, side.sign * Wave(t + 0.3f));
        pose.pitch(Thigh + side.offset, -(25 + 17 * pace) * ahead - (10 + 12 * pace) * swinging);
        pose.pitch(Shin + side.offset, 5 + 14 * pace + (48 + 42 * pace) * swinging);
        pose.pitch(Foot + side.offset, 6 * ahead - 5);
        // The thigh has a minus before `ahead` and the arm has none, so each arm swings against
        // the leg of its own side.
        pose.pitch(Arm + side.offset, (22 + 18 * pace) * ahead);
        pose.pitch(Forearm + side.offset, -24 - 52 * pace + 12 * ahead);
        Curl(pose, side, 25 + 55 * pace);
    }
}

void Attack(Pose& pose, float t)
{
    // The blow has two phases that hand over between 0.35 and 0.52: `raise` falls from 1 to 0
    // while `strike` climbs from 0 to 1. The chest yaw thereby goes from -30 to 28. The strike is
    // held until 0.66, and both are 0 at the end, which leaves plain breathing.
    const float raise = Curve(t, {{0, 0}, {0.35f, 1}, {0.52f, 0}, {1, 0}});
    const float strike = Curve(t, {{0.35f, 0}, {0.52f, 1}, {0.66f, 1}, {1, 0}});
    Breathe(pose, t);
    Curl(pose, Right, 70);
    pose.joints[Root].shift = {0.1f * strike - 0.03f * raise, 0, -0.07f * strike};
    pose.yaw(Chest, 28 * strike - 30 * raise).pitch(Spine, 16 * strike - 7 * raise);
    pose.yaw(Head, 24 * raise - 22 * strike).pitch(Head, -10 * strike);
    pose.roll(Twin(Arm), -25 * raise).pitch(Twin(Arm), -135 * raise - 55 * strike);
    pose.pitch(Twin(Forearm), 12 * strike - 35 * raise).pitch(Twin(Hand), 55 * strike);
    pose.pitch(Arm, 25 * strike - 30 * raise).pitch(Forearm, -35 * (raise + strike));
    // The left leg steps into a lunge. The shin turns back by the 36 degrees that the thigh went
    // forward, so the lower leg keeps its direction.
    pose.pitch(Thigh, -36 * strike).pitch(Shin, 36 * strike);
    pose.pitch(Twin(Thigh), 16 * strike)
        .pitch(Twin(Shin), 14 * strike)
        .pitch(Twin(Foot), -22 * strike);
}

void Greet(Pose& pose, float t)
{
    // Everything that follows Breathe is scaled by `up`, the waving forearm included, so the
    // gesture grows out of the breathing stance and fades back into it.
    const float up = Curve(t, {{0, 0}, {0.2f, 1}, {0.8f, 1}, {1, 0}});
    Breathe(pose, t);
    Curl(pose, Right, -28 * up);
    pose.roll(Twin(Arm), -88 * up).roll(Twin(Shoulder), -10 * up);
    pose.yaw(Twin(Hand), -70 * up).roll(Twin(Forearm), up * (22 * Wave(4 * t) - 62));
    pose.roll(Spine, -4 * up).roll(Head, 10 * up);
}

void Talk(Pose& pose, float t)
{
    const float gesture = Curve(t, {{0, 0}, {0.25f, 1}, {0.7f, 0.8f}, {1, 0}});
    Breathe(pose, t);
    // The swing is as large as the offset, so with a wave between -1 and 1 the jaw moves from 0 to
    // 14 degrees and never closes past its rest.
    pose.pitch(Jaw, 7 - 7 * Wave(7 * t + 0.25f))
        .pitch(Head, 4 * Wave(3 * t))
        .yaw(Head, 8 * Wave(t));
    for (const Side side : {Left, Right}) {
        // The sign sits inside the wave only, so both forearms rise by 55 degrees but bob in turn.
        pose.pitch(Forearm + side.offset, gesture * (12 * side.sign * Wave(2 * t) - 55));
        pose.yaw(Hand + side.offset, side.sign * 55 * gesture);
    }
}

// Touches nothing but the fingers and thumbs and does not call Breathe. The unused time is there
// to fit what Animate takes.
void Fists(Pose& pose, float /*t*/)
{
    Curl(pose, Left, 105);
    Curl(pose, Right, 105);
}

/// The model's origin comes to lie on the saddle.
void Ride(Pose& pose, float t)
{
    Breathe(pose, t);
    // Brings the root, which rests at 0.92, down to 0.12 above the origin.
    pose.joints[Root].shift.z = -0.8f;
    pose.pitch(Spine, 5).pitch(Cape1, 14).pitch(Cape2, 30);
    for (const auto [offset, sign] : {Left, Right}) {
        pose.pitch(Thigh + offset, -58)
            .yaw(Thigh + offset, sign * 24)
            .roll(Thigh + offset, sign * 20);
        // Thigh, shin and foot pitch by -58, 66 and -10, which adds up to -2, so the foot ends
        // almost level.
        pose.pitch(Shin + offset, 66).pitch(Foot + offset, -10);
        pose.pitch(Arm + offset, -26).yaw(Arm + offset, -sign * 38).pitch(Forearm + offset, -36);
        Curl(pose, {offset, sign}, 70);
    }
}

} // namespace

// Call it once for a model: bones and sequences are replaced, but attachment points are added to
// those already there.
void AddRig(M2& model, const Build& build)
{
    // The bones go first, since the attachments refer to them and add fixed bones of their own
    // behind them; assigning the skeleton later would drop those.
    model.bones = Skeleton(build);
    AddAttachments(model, build);
    model.sequences.clear();
    Animate(model, {animation::Stand, 6000}, Stand);
    Animate(model, {.id = animation::Walk, .length = 1000, .moveSpeed = 1.5f},
            [](Pose& pose, float t) { Stride(pose, t, 0); });
    Animate(model, {.id = animation::Run, .length = 700, .moveSpeed = 4},
            [](Pose& pose, float t) { Stride(pose, t, 1); });
    Animate(model, {animation::Attack1H, 1200}, Attack);
    Animate(model, {.id = animation::EmoteWave, .length = 2200, .external = true}, Greet);
    Animate(model, {animation::EmoteTalk, 2500}, Talk);
    Animate(model, {animation::HandsClosed, 100}, Fists);
    Animate(model, {animation::Mount, 3000}, Ride);
}

} // namespace lumbrix::sample::figure
