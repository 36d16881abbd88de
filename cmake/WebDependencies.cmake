# The browser build: the same targets the desktop build finds with pkg-config, taken from the
# prefix that scripts/build-web.sh fills (SDL2 and Bullet built for the browser, and the
# header-only libraries), and emscripten's own OpenGL ES and OpenAL.
set(HADAL_WEB_PREFIX "" CACHE PATH "Prefix with SDL2 and Bullet built for the browser")
if(NOT EXISTS "${HADAL_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "HADAL_WEB_PREFIX (${HADAL_WEB_PREFIX}) is not a finished prefix: "
                      "build the browser flavour with scripts/build-web.sh (make web)")
endif()

# Exceptions are off by default in emscripten; the game reports bad files by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This clang finds coroutines in <experimental/coroutine> (platform/Coroutine.h) and says it
# will stop doing so; the coroutines themselves are the standard ones.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(hadal_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

set(prefix "${HADAL_WEB_PREFIX}")
set(headers "${prefix}/include/headers")
hadal_web_library(PkgConfig::SDL2 "${prefix}/include" "${prefix}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${prefix}/lib/libSDL2.a")
hadal_web_library(PkgConfig::BULLET "${prefix}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${prefix}/lib/libBulletDynamics.a"
                      "${prefix}/lib/libBulletCollision.a" "${prefix}/lib/libLinearMath.a")
hadal_web_library(PkgConfig::EPOXY)  # GL comes from emscripten's GLES 3 headers
hadal_web_library(PkgConfig::OPENAL)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
hadal_web_library(PkgConfig::STB "${headers}/stb")
target_link_libraries(PkgConfig::STB INTERFACE "${prefix}/lib/libstb.a")
hadal_web_library(nlohmann_json::nlohmann_json "${headers}")
hadal_web_library(fmt::fmt "${headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
hadal_web_library(glm::glm "${headers}")
hadal_web_library(Threads::Threads)

# The programs are made once src/ has declared them.
function(hadal_web_programs)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMIN_WEBGL_VERSION=2
             -sMAX_WEBGL_VERSION=2)
  # The page: WebGL 2, the data file with the assets and the two fonts, saves on IndexedDB.
  set(fonts /usr/share/fonts/truetype/dejavu)
  # Two pages on one shell: hadal.html (desktop) and hadal-touch.html (the touch flavour); the
  # shell sends a device to the page that suits its pointer.
  set_target_properties(hadal PROPERTIES SUFFIX ".html")
  set_target_properties(hadal_touch PROPERTIES SUFFIX ".html" OUTPUT_NAME hadal-touch)
  foreach(page hadal hadal_touch)
    # -Oz at the link runs the wasm optimiser for size: a fifth off the download.
    target_link_options(${page} PRIVATE ${common} -Oz
      -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0
      "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
      "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
      "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
      "SHELL:--preload-file ${fonts}/DejaVuSansMono.ttf@${fonts}/DejaVuSansMono.ttf"
      "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
      "SHELL:--exclude-file *.md"
      -sEXPORTED_RUNTIME_METHODS=[callMain,FS])
    set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
  endforeach()

  # The same game for node, on the host's files: the console scripts run on it as on the
  # desktop binary (headless only).
  add_executable(hadal_node ${CMAKE_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(hadal_node PRIVATE hadal_all)
  target_compile_definitions(hadal_node PRIVATE HADAL_DEFAULT_ASSET_DIR="${HADAL_ASSET_DIR}")
  set_target_properties(hadal_node PROPERTIES SUFFIX ".js")
  # Synchronous start-up reads the wasm from disk: newer node's fetch cannot load a file path.
  target_link_options(hadal_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1
                      -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL hadal_web_programs)
