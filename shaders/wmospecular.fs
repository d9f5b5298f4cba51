!!ARBfp1.0
# A glossy wall of a world object. The alpha of its texture, on unit 0, is its gloss.

TEMP wall;

TEX wall, fragment.texcoord[0], texture[0], 2D;
MUL wall.rgb, wall, fragment.color;
MAD result.color.rgb, fragment.color.secondary, wall.a, wall;
MOV result.color.a, fragment.color.a;
END
