#include "krwindow.h"

void KRWindow::drawSplashScreen()
{
    // The splash image is drawn here once the textures can be loaded.
}
