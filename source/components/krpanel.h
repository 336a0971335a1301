#pragma once

// A plain coloured box without text: the plate behind the dialogs, the key
// help and the upper panel.

#include "krboxmesh.h"

#include <cstdint>
#include <string>

class Camera;

class KRPanel : public KRBoxComponent {
public:
    KRPanel(const std::string& objectName, Camera& camera);

    // The transform's dimension = size times the transform's scaling.
    virtual void setDimension();
    // Wireframe when asked, then the box in the current colour with its
    // stencil mark.
    void draw(Camera& camera) override;

    // A panel makes no glyphs; kept with the other components' counters.
    std::int64_t glyphIdCounter = 24000;
};
