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
  # --strip-all: this wasm-ld keeps a name section (over 100 MB of C++ names) under emscripten's
  # own --strip-debug, which the link's next steps then read and write again before it is
  # dropped; without it the same files come out.
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMIN_WEBGL_VERSION=2
             -sMAX_WEBGL_VERSION=2 -Wl,--strip-all)
  # The pages: WebGL 2, saves on IndexedDB, and one data file with the assets and the fonts
  # that both pages load (a player who opens the other one downloads it once, and the browser's
  # cache keeps it), packed once here and named by each page's loader.
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(out ${CMAKE_BINARY_DIR}/src)
  set(data ${out}/hadal-data.data)
  set(loader ${CMAKE_BINARY_DIR}/hadal-data.js)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  add_custom_command(OUTPUT ${data} ${loader}
    COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${data}
            --preload ${CMAKE_SOURCE_DIR}/assets@/assets
                      ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf
                      ${fonts}/DejaVuSansMono.ttf@${fonts}/DejaVuSansMono.ttf
                      ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf
            --exclude "*.md" --js-output=${loader}
    DEPENDS ${asset_files}
    WORKING_DIRECTORY ${out}
    COMMENT "Packing the assets and fonts into hadal-data.data"
    VERBATIM)
  add_custom_target(hadal_data DEPENDS ${data} ${loader})
  # Two pages on one shell: hadal.html (desktop) and hadal-touch.html (the touch flavour); the
  # shell sends a device to the page that suits its pointer.
  set_target_properties(hadal PROPERTIES SUFFIX ".html")
  set_target_properties(hadal_touch PROPERTIES SUFFIX ".html" OUTPUT_NAME hadal-touch)
  # -Oz at the link runs the wasm optimiser for size: a fifth off the download. It is most of a
  # rebuild's time, so a quick link (scripts/build-web.sh with HADAL_WEB_QUICK=1) leaves it
  # out to try a change: such pages are twice the size and not what ships or what CI tests.
  option(HADAL_WEB_QUICK_LINK "Link the browser programs without the wasm optimiser" OFF)
  set(page_level -Oz)
  set(node_level)
  if(HADAL_WEB_QUICK_LINK)
    set(page_level -O1)
    set(node_level -O1)
  endif()
  foreach(page hadal hadal_touch)
    add_dependencies(${page} hadal_data)
    target_link_options(${page} PRIVATE ${common} ${page_level}
      -sENVIRONMENT=web -lidbfs.js -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1
      "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
      "SHELL:--pre-js ${loader}"
      -sEXPORTED_RUNTIME_METHODS=[callMain,FS,ccall,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile])
    set_property(TARGET ${page} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
                 ${loader})
  endforeach()

  # The same game for node, on the host's files: the console scripts run on it as on the
  # desktop binary (headless only).
  add_executable(hadal_node ${CMAKE_SOURCE_DIR}/src/main.cpp)
  target_link_libraries(hadal_node PRIVATE hadal_all)
  target_compile_definitions(hadal_node PRIVATE HADAL_DEFAULT_ASSET_DIR="${HADAL_ASSET_DIR}")
  set_target_properties(hadal_node PROPERTIES SUFFIX ".js")
  # Synchronous start-up reads the wasm from disk: newer node's fetch cannot load a file path.
  # Optimised as the objects are (-Os): unoptimised, the console scripts take twice the time.
  target_link_options(hadal_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1
                      -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0 ${node_level})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL hadal_web_programs)
