# The executable as a web page: index.html (from shell.html) with index.js, index.wasm and
# index.data (the content folder and the two fonts, preloaded) side by side, plus the web app
# manifest, the offline worker and the home-screen icons (painted by make-icon.mjs).
set(CC_WEB_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(CC_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_compile_definitions(crust-courier PRIVATE CC_DEFAULT_CONTENT_DIR="/content")
set_target_properties(crust-courier PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(crust-courier PRIVATE
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  # SDL's audio and main-loop code call $autoResumeAudioContext and $dynCall without declaring
  # them; the list is read from a file, since a shell would expand the dollar signs.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CC_WEB_PAGE}/library-funcs.json
  "-sEXPORTED_FUNCTIONS=['_main','_cc_web_find_text','_cc_web_scene','_cc_web_state']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','IDBFS','UTF8ToString']"
  -lidbfs.js
  "SHELL:--shell-file ${CC_WEB_PAGE}/shell.html" "SHELL:--pre-js ${CC_WEB_PAGE}/page.js"
  # SHELL: keeps the repeated flag, which CMake would otherwise fold into one.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/content"
  "SHELL:--preload-file ${CC_FONT_DIR}/DejaVuSans.ttf@${CC_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CC_FONT_DIR}/DejaVuSans-Bold.ttf@${CC_FONT_DIR}/DejaVuSans-Bold.ttf")
set_property(TARGET crust-courier APPEND PROPERTY LINK_DEPENDS "${CC_WEB_PAGE}/shell.html;${CC_WEB_PAGE}/page.js")
file(GLOB_RECURSE CC_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET crust-courier APPEND PROPERTY LINK_DEPENDS ${CC_CONTENT_FILES})
add_custom_command(TARGET crust-courier POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CC_WEB_PAGE}/manifest.webmanifest
          ${CC_WEB_PAGE}/sw.js ${CMAKE_BINARY_DIR}
  COMMENT "web page: manifest, offline worker")
# emscripten runs on node, so the build has it.
find_program(CC_NODE NAMES node nodejs REQUIRED)
set(CC_WEB_ICONS ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)
add_custom_command(OUTPUT ${CC_WEB_ICONS}
  COMMAND ${CC_NODE} ${CC_WEB_PAGE}/make-icon.mjs ${CMAKE_BINARY_DIR} 192 512
  DEPENDS ${CC_WEB_PAGE}/make-icon.mjs
  COMMENT "web page: home-screen icons")
add_custom_target(cc_web_icons ALL DEPENDS ${CC_WEB_ICONS})
