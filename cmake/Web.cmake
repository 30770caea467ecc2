# The WebAssembly build (emcmake cmake): the core, the headless runner for
# node, the engine of the web page, and the page itself as a static site in
# site/. scripts/build-web.sh configures and builds it in build-web/.
include(${CMAKE_CURRENT_LIST_DIR}/FrontEndCommon.cmake)

set(OSTRIMAR_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=8MB)

# The headless runner under node, reading and writing the real folders.
target_link_options(ostrimar-headless PRIVATE ${OSTRIMAR_WEB_COMMON_LINK}
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(ostrimar-headless PROPERTIES SUFFIX ".js")

# The load benchmark, natively and here alike (bench/bench_load_web.sh).
add_executable(bench_load_timing bench/bench_load_timing.cpp)
target_include_directories(bench_load_timing PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_load_timing PRIVATE ostrimar_headless_host)
target_link_options(bench_load_timing PRIVATE ${OSTRIMAR_WEB_COMMON_LINK}
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(bench_load_timing PROPERTIES SUFFIX ".js")

# The page's engine: an ES module the page imports, with the file system kept
# in IndexedDB and Asyncify for the modal dialogs.
add_library(ostrimar_web_session STATIC src/ui/web/web_host.cpp src/ui/web/web_session.cpp)
target_link_libraries(ostrimar_web_session PUBLIC ostrimar_core)
set(OSTRIMAR_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(ostrimar-web src/ui/web/web_main.cpp)
target_link_libraries(ostrimar-web PRIVATE ostrimar_web_session)
target_link_options(ostrimar-web PRIVATE ${OSTRIMAR_WEB_COMMON_LINK}
  -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createOstrimar
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8")
set_target_properties(ostrimar-web PROPERTIES SUFFIX ".mjs"
  RUNTIME_OUTPUT_DIRECTORY ${OSTRIMAR_SITE})

# The static files of the page and the bundled game beside the engine.
file(GLOB OSTRIMAR_WEB_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html
  ${PROJECT_SOURCE_DIR}/web/*.css ${PROJECT_SOURCE_DIR}/web/*.js ${PROJECT_SOURCE_DIR}/web/*.svg)
set(site_outputs "")
foreach(file IN LISTS OSTRIMAR_WEB_FILES)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${OSTRIMAR_SITE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${OSTRIMAR_SITE}/${name} DEPENDS ${file})
  list(APPEND site_outputs ${OSTRIMAR_SITE}/${name})
endforeach()
add_custom_command(OUTPUT ${OSTRIMAR_SITE}/games/ostrimar.vmr
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/games/ostrimar/ostrimar.vmr
    ${OSTRIMAR_SITE}/games/ostrimar.vmr
  DEPENDS ${PROJECT_SOURCE_DIR}/games/ostrimar/ostrimar.vmr)
add_custom_target(web-site ALL DEPENDS ${site_outputs} ${OSTRIMAR_SITE}/games/ostrimar.vmr)
