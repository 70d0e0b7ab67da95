# The browser build (emscripten): the libraries come from the cache scripts/web.sh fills, not
# from pkg-config, under the target names the native build gets from pkg-config, so the
# folders' CMakeLists need no branch of their own. The assets come from a native build tree
# (their generators are native programs).

set(SWERVE_WEB_LIBS "" CACHE PATH "Folder of the libraries built for the browser (scripts/web.sh)")
set(SWERVE_NATIVE_BUILD_DIR "" CACHE PATH "Native build tree: the assets and the reference runs")
foreach(var SWERVE_WEB_LIBS SWERVE_NATIVE_BUILD_DIR)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} must name a folder (scripts/web.sh sets it)")
  endif()
endforeach()

# One folder per library and version, marked .built when complete; the newest of each name wins.
function(swerve_web_prefix out name)
  file(GLOB marks "${SWERVE_WEB_LIBS}/${name}-[0-9]*/.built")
  set(found "")
  foreach(mark IN LISTS marks)
    get_filename_component(dir ${mark} DIRECTORY)
    list(APPEND found ${dir})
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "No ${name} in ${SWERVE_WEB_LIBS} (run scripts/web.sh)")
  endif()
  list(SORT found COMPARE NATURAL ORDER DESCENDING)
  list(GET found 0 dir)
  set(${out} ${dir} PARENT_SCOPE)
endfunction()
swerve_web_prefix(sdl2_dir libsdl2)
swerve_web_prefix(mixer_dir libsdl2-mixer)
swerve_web_prefix(bullet_dir bullet)
swerve_web_prefix(ogg_dir libogg)
swerve_web_prefix(vorbis_dir libvorbis)

# swerve_web_target(NAME INCLUDES... LIBS ...)
function(swerve_web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}" INTERFACE_LINK_OPTIONS "${arg_OPTIONS}")
endfunction()

# SDL's audio for the browser calls two helpers that only emscripten's own SDL port asks for
# (given in a file: their names start with a dollar sign, which no shell quoting survives).
set(sdl_helpers ${CMAKE_BINARY_DIR}/sdl_library_helpers.json)
file(WRITE ${sdl_helpers} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
swerve_web_target(PkgConfig::SDL2 INCLUDES ${sdl2_dir}/include/SDL2
  LIBS ${sdl2_dir}/lib/libSDL2.a OPTIONS -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_helpers})
swerve_web_target(PkgConfig::SDL2_MIXER INCLUDES ${mixer_dir}/include/SDL2
  LIBS ${mixer_dir}/lib/libSDL2_mixer.a ${vorbis_dir}/lib/libvorbisfile.a
  ${vorbis_dir}/lib/libvorbis.a ${ogg_dir}/lib/libogg.a PkgConfig::SDL2)
set(SDL2_MIXER_INCLUDE_DIRS ${mixer_dir}/include/SDL2)
swerve_web_target(PkgConfig::BULLET INCLUDES ${bullet_dir}/include/bullet
  LIBS ${bullet_dir}/lib/libBulletDynamics.a ${bullet_dir}/lib/libBulletCollision.a
  ${bullet_dir}/lib/libLinearMath.a)
# WebGL 2 is OpenGL ES 3.0; emscripten's own headers and library provide it.
swerve_web_target(PkgConfig::GLES OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFULL_ES3=1)
swerve_web_target(PkgConfig::EGL)

# Header-only libraries from Debian's packages. Their folders sit in /usr/include beside the
# host's C library, which must stay out of a browser build: each comes through a link of its own.
set(web_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir nlohmann glm)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)

# stb's implementations, which the native build takes from Debian's libstb.
add_library(swerve_stb STATIC ${CMAKE_SOURCE_DIR}/src/platform/core/stb_implementations.c)
target_include_directories(swerve_stb SYSTEM PUBLIC /usr/include/stb)
swerve_web_target(PkgConfig::STB LIBS swerve_stb)

# The assets are the native tree's, rebuilt there when their sources change.
set(SWERVE_ASSET_DIR /assets)
set(SWERVE_WEB_ASSET_SOURCE ${SWERVE_NATIVE_BUILD_DIR}/assets)
add_custom_target(swerve_assets
  COMMAND ${CMAKE_COMMAND} --build ${SWERVE_NATIVE_BUILD_DIR} --target swerve_assets
  COMMENT "Assets (native build tree)"
  VERBATIM)

add_compile_options(-Wno-deprecated-experimental-coroutine)

# emcc's JavaScript passes need Debian's acorn, in a folder node does not search by itself:
# every link gets it, also when the tree is built without scripts/web.sh.
find_path(SWERVE_ACORN_PARENT acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "Folder holding node's acorn (package node-acorn)")
if(SWERVE_ACORN_PARENT)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SWERVE_ACORN_PARENT})
endif()

# The program as the page loads it: swerve.js, swerve.wasm and swerve.data in web/ beside the
# page, with the asset folder packed as /assets and the preferences' folder kept in IndexedDB.
function(swerve_web_program target)
  # SDL_mixer is linked in (a page loads no libraries); emscripten's own JavaScript stand-ins of
  # the same names would be taken otherwise.
  target_link_libraries(sw_audio PRIVATE PkgConfig::SDL2_MIXER)
  set(out ${CMAKE_BINARY_DIR}/web)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${SWERVE_WEB_ASSET_SOURCE}@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
    ${SWERVE_WEB_ASSET_SOURCE}/index.txt)
  # The page's own files beside the program.
  file(GLOB page_files ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.css
    ${CMAKE_SOURCE_DIR}/web/page.js)
  foreach(f IN LISTS page_files)
    get_filename_component(n ${f} NAME)
    configure_file(${f} ${out}/${n} COPYONLY)
  endforeach()
endfunction()
