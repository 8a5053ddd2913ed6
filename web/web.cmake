# The game as WebAssembly for a browser page: included by CMakeLists.txt when configured with
# emcmake (tools/web.sh does). The data, pictures, generated sounds and the Chinese font are
# packaged into idle-battle.data and appear in the browser's memory file system under /game;
# web/page.js mounts the save folder (/save) on IndexedDB.

set(IDLE_WEB_SOUNDS "" CACHE PATH "Folder of the sounds tools/sfxgen wrote (built for the host)")
set(IDLE_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
  "The Chinese font, packaged at the path assets/fonts.json names")
if(NOT IS_DIRECTORY "${IDLE_WEB_SOUNDS}")
  message(FATAL_ERROR "IDLE_WEB_SOUNDS must name the folder of generated sounds (tools/web.sh sets it)")
endif()
if(NOT EXISTS "${IDLE_WEB_FONT}")
  message(FATAL_ERROR "IDLE_WEB_FONT: ${IDLE_WEB_FONT} is missing (Debian's fonts-wqy-microhei)")
endif()

# C++ exceptions caught, not aborting: the store and the tables catch what a library throws.
# What Emscripten's C++ library lacks of C++20 (web/compat/cxx20.h says what).
# Every library the game links, and the game.
get_target_property(idle_links idle-battle LINK_LIBRARIES)
set(idle_targets engine idle-battle)
foreach(t ${idle_links})
  if(TARGET ${t} AND NOT t MATCHES "::")
    list(APPEND idle_targets ${t})
  endif()
endforeach()
list(REMOVE_DUPLICATES idle_targets)
foreach(t ${idle_targets})
  # Clang, unlike GCC, also reports unused file-scope constants; the desktop build is the
  # one that polices warnings.
  target_compile_options(${t} PRIVATE -fexceptions -Wno-unused-const-variable
    "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/cxx20.h")
endforeach()

target_compile_definitions(idle-battle PRIVATE IDLE_WEB_BUILD=1)
# main.cpp finds the tables and pictures under IDLE_SOURCE_DIR, the generated sounds under
# IDLE_BINARY_DIR/assets: here, the packaged folders.
get_target_property(idle_defs idle-battle COMPILE_DEFINITIONS)
list(FILTER idle_defs EXCLUDE REGEX "^IDLE_(SOURCE|BINARY)_DIR=")
set_target_properties(idle-battle PROPERTIES COMPILE_DEFINITIONS
  "${idle_defs};IDLE_SOURCE_DIR=\"/game\";IDLE_BINARY_DIR=\"/game/gen\"")

file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(IDLE_WEB_EXPORTS
  _main _idle_web_flush _idle_web_text _idle_web_key _idle_web_safe_area _idle_web_query)
list(JOIN IDLE_WEB_EXPORTS "," idle_exports)
target_link_options(idle-battle PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=${idle_exports}"
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency"
  # SDL's audio resumes the page's AudioContext on the first touch or key through these
  # (read from a file: a "$" on the command line would reach the shell).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  # SHELL: keeps each flag with its folder (CMake drops repeated options otherwise).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/game/assets"
  "SHELL:--preload-file ${IDLE_WEB_SOUNDS}@/game/gen/assets/Sound"
  "SHELL:--preload-file ${IDLE_WEB_FONT}@${IDLE_WEB_FONT}")
set_target_properties(idle-battle PROPERTIES SUFFIX ".js")
