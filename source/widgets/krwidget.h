#pragma once

#include <string>

// Something the scene puts on screen and takes off again.
class KRIWidget {
public:
    virtual ~KRIWidget() = default;
    virtual void addToScreen() = 0;
    virtual void removeFromScreen() = 0;
};

// The state every screen has: its name and whether it is shown.
class KRWidget : public KRIWidget {
public:
    std::string name;
    // Shown: the scene draws it and the world hit-tests its components.
    bool onScreen = false;
};
