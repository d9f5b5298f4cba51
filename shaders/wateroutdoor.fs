!!ARBfp1.0
# Open water. Unit 0 holds a frame of ripples; the third texture coordinate is the shade, which
# grows with the depth.

PARAM shallow = program.local[0];
PARAM deep = program.local[1];
TEMP ripples, depth, water;

TEX ripples, fragment.texcoord[0], texture[0], 2D;
MOV_SAT depth, fragment.texcoord[0].z;
LRP water, depth, deep, shallow;
MAD result.color.rgb, ripples, ripples.a, water;
MOV result.color.a, water.a;
END
