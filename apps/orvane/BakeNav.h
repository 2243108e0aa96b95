// --bake-nav: writes a scene's navigation mesh ahead of time, so that loading the scene costs no build.
#pragma once

#include <string_view>

// Loads scene headless (in-memory preferences), builds the navigation mesh of each of its surfaces that names a
// baked file, as the scene stands after its first frame, and writes it to that file under the resource root. The
// exit status: 0 when every such surface was written, 1 when the scene does not load, has no such surface, or a
// mesh could not be built or written (each said on stderr).
int BakeNav(std::string_view scene);
