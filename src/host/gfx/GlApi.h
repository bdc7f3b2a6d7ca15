#pragma once

// OpenGL 3.3 core entry points, called directly through the system's dispatch library.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
