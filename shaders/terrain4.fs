!!ARBfp1.0
# Ground of four layers.
# Unit 0 holds the first layer, unit 1 the blend map, units 2 to 4 the further layers.
# A layer's alpha is its gloss.

ATTRIB layerCoord = fragment.texcoord[0];
ATTRIB mapCoord = fragment.texcoord[1];
PARAM shadowColour = program.local[0];
TEMP ground, blend, layer;

TEX ground, layerCoord, texture[0], 2D;
TEX blend, mapCoord, texture[1], 2D;

TEX layer, layerCoord, texture[2], 2D;
LRP ground, blend.r, layer, ground;
TEX layer, layerCoord, texture[3], 2D;
LRP ground, blend.g, layer, ground;
TEX layer, layerCoord, texture[4], 2D;
LRP ground, blend.b, layer, ground;

MUL ground.rgb, ground, fragment.color;
MAD ground.rgb, fragment.color.secondary, ground.a, ground;

MUL blend.a, blend.a, shadowColour.a;
LRP result.color.rgb, blend.a, shadowColour, ground;
MOV result.color.a, 1.0;
END
