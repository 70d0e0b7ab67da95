# The SDL window / offscreen backend of the host (included by this folder's CMakeLists.txt).
add_library(sw_sdl_host STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sdl_backend.cpp ${CMAKE_CURRENT_LIST_DIR}/sdl_input_mapper.cpp)
target_include_directories(sw_sdl_host PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(sw_sdl_host PUBLIC sw_host_options sw_core sw_render sw_input sw_audio PkgConfig::SDL2
  PkgConfig::GLES PkgConfig::EGL PRIVATE swerve_warnings)
