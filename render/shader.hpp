#pragma once
// A linked GL program built from vertex and fragment source.
#include <string>

#include "render/gl.hpp"

namespace render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure returns false with the stage and the
  // driver's log in error, and the program stays unusable.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(id_); }
  // -1 for a uniform the program does not have (or the compiler removed).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  bool Valid() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
};

}  // namespace render
