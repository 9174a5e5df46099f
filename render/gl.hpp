#pragma once
// The one way the renderer reaches GL: OpenGL ES 3.0 natively, WebGL2 in
// the browser, both through the same header and shader dialect (#version
// 300 es).
#include <GLES3/gl3.h>
