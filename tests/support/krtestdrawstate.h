#pragma once

#include "krgl.h"

// The scene's drawing state while it lives: blending by source alpha, depth
// and stencil tests on, stencil operations keep, depth function less. The
// depth and stencil tests are switched off again when it goes.
class KRTestDrawState {
public:
    KRTestDrawState()
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDepthFunc(GL_LESS);
    }
    ~KRTestDrawState()
    {
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
    }
    KRTestDrawState(const KRTestDrawState&) = delete;
    KRTestDrawState& operator=(const KRTestDrawState&) = delete;
};
