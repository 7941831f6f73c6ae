// Puts the library-wide text matrix back between tests.
#ifndef SHX_TESTS_SUPPORT_TEXT_MATRIX_RESET_H
#define SHX_TESTS_SUPPORT_TEXT_MATRIX_RESET_H

#include "geometry/xform.h"

namespace shxtest {

/// gTextMatrix and its inverse back to the identity, the inverse current: they
/// are process-wide and every SetFontMetrics multiplies onto them.
inline void ResetTextMatrix() {
    using namespace Vorn::SHX;
    gTextMatrix.mat = gIdentity;
    gTextMatrix.type = 0;
    gTextInverse.mat = gIdentity;
    gTextInverse.type = 0;
    gTextInverseValid = 1;
}

}  // namespace shxtest

#endif
