#pragma once

#include <string>
#include <string_view>

namespace engine {

// One linked OpenGL shader program (vertex + fragment) with its uniform locations looked up once.
// Needs a current OpenGL 3.3 core context; destroys the program with itself.
class GlProgram {
public:
    // Failure with the compiler's or linker's log when the sources do not build (a bug in the engine's shaders).
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such (active) uniform.
    int Uniform(const char* name) const;
    unsigned Id() const { return id_; }

private:
    std::string name_;
    unsigned id_ = 0;
};

}  // namespace engine
