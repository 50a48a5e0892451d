# Every outside library the game links, gathered in one interface target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(SFML 2.5 REQUIRED COMPONENTS graphics window audio system)
# OpenAL under SFML's audio: the game asks it once whether a sound device opens.
find_package(OpenAL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Boost 1.74 REQUIRED)
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)

add_library(dravolin_deps INTERFACE)
target_link_libraries(dravolin_deps INTERFACE
  PkgConfig::LUA PkgConfig::MINIZIP
  sfml-graphics sfml-window sfml-audio sfml-system OpenAL::OpenAL
  PNG::PNG ZLIB::ZLIB Boost::boost OpenGL::GL ${X11_LIBRARIES} Threads::Threads)
target_include_directories(dravolin_deps INTERFACE ${X11_INCLUDE_DIR})
