#pragma once

// Texts show a button by the picture of the key that stands for it (U+E000 A, U+E001 B, U+E002 1, U+E003 2,
// U+E004 +, U+E005 minus, U+E006 HOME, U+E007 the cross pad); the faces carry the game controller's picture of the
// same button 0x10 above it.
const unsigned int kFirstButtonPicture = 0xE000;
const unsigned int kLastButtonPicture = 0xE007;
const unsigned int kControllerButtonPictures = 0x10;

// The picture a text's character is shown as: a button's key, or its controller button while the player last used
// a game controller; any other character as it is.
unsigned int ButtonPictureShown(unsigned int c);
