# Every library comes from the system; tools/packages/ names the Debian packages.
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)

find_library(STORM_LIBRARY storm REQUIRED)
# StormLib signs archives with it; the sample's writer completes what StormLib sets up.
pkg_check_modules(tomcrypt REQUIRED IMPORTED_TARGET libtomcrypt)
pkg_check_modules(seccomp REQUIRED IMPORTED_TARGET libseccomp)
# The archive reader unpacks and checks what StormLib would trust.
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
pkg_check_modules(nettle REQUIRED IMPORTED_TARGET nettle)
find_program(MSGFMT_PROGRAM msgfmt REQUIRED)

find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX EGL)
find_package(GLEW REQUIRED)
find_package(X11 REQUIRED)

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(ffmpeg REQUIRED libavformat libavcodec libavutil libswscale)

pkg_check_modules(gtk REQUIRED IMPORTED_TARGET gtk+-3.0)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui gl core net xml base)
add_library(wx INTERFACE IMPORTED)
target_include_directories(wx INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(wx INTERFACE ${wxWidgets_DEFINITIONS})
target_link_libraries(wx INTERFACE ${wxWidgets_LIBRARIES})
