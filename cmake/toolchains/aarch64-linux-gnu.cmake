# A phone's processor (arm64) from this machine: Debian's aarch64 cross compilers, the arm64
# builds of our libraries installed beside the amd64 ones (multiarch, scripts/install-deps-arm64),
# and qemu's user-mode emulator to run what we build (tests, the headless runner).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Multiarch keeps both processors' libraries under one /usr: pkg-config looks in arm64's folder
# only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The arm64 loader and C library are multiarch's own (/lib/ld-linux-aarch64.so.1), so qemu
# needs no prefix; it runs each test program, and the test drivers start the runner through it.
find_program(SPOTDIFF_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SPOTDIFF_QEMU})

# The JNI headers are the build machine's JDK's: jni_md.h is the same on every Linux processor.
# No arm64 JVM is installed, so nothing here runs one.
foreach(jdk /usr/lib/jvm/default-java /usr/lib/jvm/java-17-openjdk-amd64)
  if(EXISTS ${jdk}/include/jni.h)
    set(JAVA_INCLUDE_PATH ${jdk}/include CACHE PATH "jni.h")
    set(JAVA_INCLUDE_PATH2 ${jdk}/include/linux CACHE PATH "jni_md.h")
    set(JAVA_AWT_INCLUDE_PATH ${jdk}/include CACHE PATH "jawt.h")
    break()
  endif()
endforeach()
