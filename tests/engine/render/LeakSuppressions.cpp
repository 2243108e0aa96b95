// Leak reports the sanitizer build must not fail on: Mesa's software OpenGL (and the LLVM it compiles shaders
// with) keeps allocations for the life of the process by design. Only stacks through these libraries are
// suppressed; leaks of our own code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libGLX_mesa\n"
           "leak:libGLX\n"
           "leak:libEGL\n"
           "leak:libglapi\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libSDL2\n"
           "leak:libdbus\n"
           "leak:libfontconfig\n";
}
