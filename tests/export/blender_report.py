"""Run by Blender: imports an FBX file and prints what it finds, a fact to a line.

Arguments, after "--": the file, then any number of ACTION:MILLISECONDS to print the mesh at.
Places and normals are printed in the model's units and axes. The kinds of the keys come from
the file as Blender's parser reads it, for the import makes every key linear.
"""
import sys

import bpy
from io_scene_fbx import parse_fbx

UNITS_PER_METRE = 2  # The file has 50 centimetres for each of the model's units.
KEY_KINDS = {0x2: "constant", 0x4: "linear", 0x8: "cubic"}  # by the interpolation bits of a key

path, *moments = sys.argv[sys.argv.index("--") + 1:]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.fbx(filepath=path, anim_offset=0)

scene = bpy.context.scene
(mesh,) = (item for item in scene.objects if item.type == "MESH")
(armature,) = (item for item in scene.objects if item.type == "ARMATURE")
actions = {action.name.split("|")[1]: action for action in bpy.data.actions}


def in_model_axes(vector):
    """From Blender's axes, z up, to the model's, y up."""
    x, y, z = vector
    return x, z, -y


def place(item, point):
    return in_model_axes(item.matrix_world @ point * UNITS_PER_METRE)


def curve_keys(fbx_path):
    """For each animation curve: its bone, its channel (T, R or S), its axis and each key's kind."""
    root, _ = parse_fbx.parse(fbx_path)
    sections = {section.id: section for section in root.elems}
    objects = {item.props[0]: item for item in sections[b"Objects"].elems}
    # What each object animates, and through which of its properties.
    targets = {link.props[1]: (link.props[2], link.props[3])
               for link in sections[b"Connections"].elems if link.props[0] == b"OP"}

    def name(item):
        return item.props[1].split(b"\x00\x01")[0].decode()

    def array(item, field):
        return next(child.props[0] for child in item.elems if child.id == field)

    for key, curve in objects.items():
        if curve.id == b"AnimationCurve":
            node, axis = targets[key]
            bone, _ = targets[node]
            flags = zip(array(curve, b"KeyAttrFlags"), array(curve, b"KeyAttrRefCount"))
            kinds = [KEY_KINDS.get(flag & 0xE, hex(flag)) for flag, count in flags
                     for _ in range(count)]
            yield name(objects[bone]), name(objects[node]), axis.decode()[-1], kinds


print("triangles", len(mesh.data.polygons))
for bone in armature.data.bones:
    parent = bone.parent.name if bone.parent else "-"
    print("bone", bone.name, parent, *place(armature, bone.head_local))
for name in actions:
    print("action", name)
for material in mesh.data.materials:
    image = material.node_tree.nodes["Principled BSDF"].inputs["Base Color"].links[0].from_node.image
    print("texture", material.name, image.name, *image.size)
for vertex in mesh.data.vertices:
    print("vertex", *place(mesh, vertex.co))
for polygon in mesh.data.polygons:
    print("polygon", mesh.data.materials[polygon.material_index].name, *polygon.vertices)
mesh.data.calc_normals_split()
turn = mesh.matrix_world.to_3x3()
for loop in mesh.data.loops:
    print("uv", loop.vertex_index, *mesh.data.uv_layers["DiffuseUV"].data[loop.index].uv)
    print("normal", loop.vertex_index, *in_model_axes((turn @ loop.normal).normalized()))
for bone, channel, axis, kinds in curve_keys(path):
    print("keys", bone, channel, axis, *kinds)

for moment in moments:
    name, milliseconds = moment.split(":")
    armature.animation_data.action = actions[name]
    frame = int(milliseconds) / 1000 * scene.render.fps
    scene.frame_set(int(frame), subframe=frame % 1)
    posed = mesh.evaluated_get(bpy.context.evaluated_depsgraph_get())
    for vertex in posed.data.vertices:
        print(moment, *place(posed, vertex.co))
