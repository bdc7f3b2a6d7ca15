/*
 * Turns button characters into the pictures to draw for them.
 */
#include "main/gfx/Font/ButtonPictures.h"

#include "host/pad/PadService.h"

unsigned int ButtonPictureShown(unsigned int c)
{
    if (c < kFirstButtonPicture || c > kLastButtonPicture)
        return c;
    // U+E001 becomes U+E011, but only once pads have started.
    return host::PadsStarted() && host::Pads().ControllerUsedLast() ? c + kControllerButtonPictures : c;
}
