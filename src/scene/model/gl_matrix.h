#pragma once

// The GL keeps its matrices column by column, the program row by row.

#include "data/matrix.h"
#include "scene/gl.h"

namespace lumbrix {

inline Matrix CurrentModelView()
{
    Matrix view;
    glGetFloatv(GL_MODELVIEW_MATRIX, &view.m[0][0]);
    view.transpose();
    return view;
}

inline void MultiplyCurrentMatrix(Matrix matrix)
{
    matrix.transpose();
    glMultMatrixf(matrix.data());
}

} // namespace lumbrix
