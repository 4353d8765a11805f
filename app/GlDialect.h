#pragma once
// The one place where desktop OpenGL 3.3 core and the browser's OpenGL ES 3.0 (WebGL2) differ
// for our drawing code: which header declares the GL calls, and how every shader begins.
// Shader bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00 and start
// after this header (no #version line of their own).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
#endif

namespace app::gl {

#ifdef __EMSCRIPTEN__
// World-space positions and light distances lose too much at mediump on phones.
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
inline constexpr bool kEs = true;
inline constexpr int kContextMinor = 0;        // ES 3.0
inline constexpr unsigned kSamplesPassed = 0;  // ES counts no samples, only whether any passed
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330 core";
inline constexpr bool kEs = false;
inline constexpr int kContextMinor = 3;  // 3.3 core
inline constexpr unsigned kSamplesPassed = GL_SAMPLES_PASSED;
#endif

}  // namespace app::gl
