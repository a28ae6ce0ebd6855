# System libraries, all from Debian packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# What the engine wraps, in every build.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)  # our own PNG writer deflates with it
# The OpenAL sound backend: OpenAL Soft (a phone's; the desktop's tests hear it through a
# loopback device), or emscripten's own over WebAudio in a page, which its linker brings.
if(EMSCRIPTEN)
  add_library(spotdiff_openal INTERFACE)
  target_link_options(spotdiff_openal INTERFACE -lopenal)
  add_library(PkgConfig::OPENAL ALIAS spotdiff_openal)
else()
  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
endif()
if(EMSCRIPTEN)
  # Static libraries: what vorbisfile is built on is linked by name too.
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
else()
  pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
endif()
if(NOT SPOTDIFF_JAVA)
  # A browser has no Java VM: no JNI headers are needed.
elseif(CMAKE_CROSSCOMPILING)
  # Built for another processor, the library needs JNI's headers only (the toolchain names the
  # build machine's); a JVM of that processor is not there to link or run.
  find_package(JNI)
  if(NOT JAVA_INCLUDE_PATH OR NOT JAVA_INCLUDE_PATH2)
    message(FATAL_ERROR "No JNI headers: set JAVA_INCLUDE_PATH and JAVA_INCLUDE_PATH2")
  endif()
  set(JNI_INCLUDE_DIRS ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
else()
  find_package(JNI REQUIRED)
endif()
# GL ES 2 for the phone's renderer (engine/render/gles); built where the headers and library are.
if(EMSCRIPTEN)
  # WebGL through emscripten's own GL ES 2 library, which its linker adds by itself.
  add_library(spotdiff_webgl INTERFACE)
  add_library(PkgConfig::GLESV2 ALIAS spotdiff_webgl)
else()
  pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
endif()

if(NOT SPOTDIFF_DESKTOP)
  return()
endif()
# The desktop: the window and sound backends, the JVM host, and what tests and benchmarks use.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_package(Java REQUIRED COMPONENTS Development)
# A GL ES context without a window (Mesa's EGL) for the GL ES renderer's tests and benchmark.
pkg_check_modules(EGL IMPORTED_TARGET egl)
if(SPOTDIFF_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(SPOTDIFF_BENCH)
  # The benchmarks compare the engine with two peers: cairo drawing, SQLite storing.
  find_package(benchmark REQUIRED)
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
endif()
