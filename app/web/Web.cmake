# The browser build, made by emscripten from Debian's packages. Debian's header-only
# libraries are seen through a folder of links: the emscripten sysroot has none of them,
# and the host's /usr/include must not be on the path.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
# The GL back end names its loader's header; in the browser WebGL 2 is OpenGL ES 3.0's API.
file(CONFIGURE OUTPUT ${WEB_HEADERS}/epoxy/gl.h CONTENT "#pragma once\n#include <GLES3/gl3.h>\n")
# Emscripten's C++ library still keeps coroutines in std::experimental; its compiler
# takes them from std as well.
file(CONFIGURE OUTPUT ${WEB_HEADERS}/coroutine CONTENT "#pragma once\n#include <experimental/coroutine>\n\
namespace std {\nusing std::experimental::coroutine_handle;\nusing std::experimental::coroutine_traits;\n\
using std::experimental::noop_coroutine;\nusing std::experimental::suspend_always;\n\
using std::experimental::suspend_never;\n}\n")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})
add_library(web_stb INTERFACE)
target_include_directories(web_stb SYSTEM INTERFACE ${WEB_HEADERS} ${WEB_HEADERS}/stb)
set(PLATFORM_LIBRARIES web_stb)
# Content is packed into the download at this path.
set(CONTENT_ROOT /content)

# C++ exceptions carry content and save faults, as on the desktop. Emscripten's own
# "unwind" of the browser's frame loop is a JS exception and passes through them.
add_compile_options(-fexceptions)
# clang warns of these where the desktop's gcc does not; the code is the desktop's.
set(PLATFORM_WARNING_OPTIONS -Wno-overloaded-virtual -Wno-potentially-evaluated-expression
    -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# The linker runs emscripten's JS tools under node, which finds Debian's node modules
# (acorn) only when told where they are.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The desktop's devices and the SQLite store stay out; engine/platform/web stands in.
set(WEB_EXCLUDED_SOURCES
    "/engine/platform/(DesktopHost|GlWindow|SdlEventTranslator|SdlKeys)\\.cpp$|/engine/audio/(SdlAudioOutput|AudioOutputFactory|DeferredAudioOutput)\\.cpp$|/engine/haptics/(RumbleHaptics|HapticsBackendFactory)\\.cpp$|/engine/prefs/(PreferenceStore|FileLock)\\.cpp$")

# Every font the content names and the script faces each falls back to, cut down at build
# time to the letters the terms use (cmake/FontSubset.cmake), packed where a content font is
# looked for first.
include(${PROJECT_SOURCE_DIR}/cmake/FontSubset.cmake)

function(bottlelift_web_fonts target out)
  bottlelift_font_subset_args(chains faces sources)
  set(dir ${CMAKE_BINARY_DIR}/fonts)
  set(outputs)
  set(args)
  foreach(face ${faces})
    bottlelift_font_file(${face} file)
    get_filename_component(ext ${file} EXT)
    list(APPEND outputs ${dir}/${face}${ext})
    list(APPEND args "SHELL:--preload-file ${dir}/${face}${ext}@/content/Fonts/${face}${ext}")
  endforeach()
  file(GLOB terms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/Localization/*.json)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${FONT_PYTHON} ${PROJECT_SOURCE_DIR}/app/web/subset_fonts.py
            --localization ${PROJECT_SOURCE_DIR}/content/Localization --out ${dir} ${chains}
    DEPENDS ${PROJECT_SOURCE_DIR}/app/web/subset_fonts.py ${terms} ${sources}
    COMMENT "Cutting the fonts down to the terms' letters"
    VERBATIM)
  add_custom_target(${target}_fonts DEPENDS ${outputs})
  add_dependencies(${target} ${target}_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
  # The fonts' licences go with them.
  set(licences)
  foreach(pkg fonts-mplus fonts-dejavu-core fonts-nanum-extra)
    list(APPEND licences /usr/share/doc/${pkg}/copyright)
  endforeach()
  set(${out} ${args} PARENT_SCOPE)
  string(REPLACE ";" "," licences "${licences}")
  set(${out}_licences ${licences} PARENT_SCOPE)
endfunction()

# bottlelift.js, .wasm and .data beside the page.
function(bottlelift_web_page target)
  bottlelift_web_fonts(${target} font_args)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    "SHELL:-sEXPORTED_RUNTIME_METHODS=ccall"
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/app/web/webgl.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    ${font_args})
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content}
               ${PROJECT_SOURCE_DIR}/app/web/webgl.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${PROJECT_SOURCE_DIR}/app/web/index.html ${PROJECT_SOURCE_DIR}/app/web/sw.js.in
               ${PROJECT_SOURCE_DIR}/app/web/manifest.webmanifest
               ${PROJECT_SOURCE_DIR}/app/web/make_icons.py)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${web}/manifest.webmanifest
            $<TARGET_FILE_DIR:${target}>
    COMMAND python3 ${web}/make_icons.py $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:${target}>/font-licences
            "-DFILES=${font_args_licences}" -P ${web}/CopyFontLicences.cmake
    # Last: the service worker's cache name is the fingerprint of the files above.
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:${target}> -DTEMPLATE=${web}/sw.js.in
            -P ${web}/WriteServiceWorker.cmake)
endfunction()
