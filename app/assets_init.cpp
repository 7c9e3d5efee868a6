// Holds the compiled-in assets (fonts, icons); the resources are attached by CMake.
