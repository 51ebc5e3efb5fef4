# The web build (emcmake): the renderer's libraries come from tools/web/build_deps.sh, run here at configure time
# (it returns at once when its cached result is current), and header-only packages of the system are reached
# through a private include folder, since /usr/include itself would mix the host's C library into wasm code.
set(STARCOUNT_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Where tools/web/build_deps.sh installs the web libraries")
execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/tools/web/build_deps.sh" "${STARCOUNT_WEB_DEPS}" RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "tools/web/build_deps.sh failed (${deps_result})")
endif()
file(GLOB web_dep_patches CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/patches/*.patch")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/tools/web/build_deps.sh" ${web_dep_patches})

set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (Debian packages nlohmann-json3-dev and libstb-dev)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_headers}")
add_library(sc_web_stb INTERFACE IMPORTED)
set_target_properties(sc_web_stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_headers}/stb")

# The same target name the desktop build gets from pkg-config.
add_library(PkgConfig::CAIRO INTERFACE IMPORTED)
set_target_properties(PkgConfig::CAIRO PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${STARCOUNT_WEB_DEPS}/include/cairo;${STARCOUNT_WEB_DEPS}/include/freetype2;${STARCOUNT_WEB_DEPS}/include/harfbuzz;${STARCOUNT_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${STARCOUNT_WEB_DEPS}/lib/libcairo.a;${STARCOUNT_WEB_DEPS}/lib/libpixman-1.a;${STARCOUNT_WEB_DEPS}/lib/libharfbuzz.a;${STARCOUNT_WEB_DEPS}/lib/libfreetype.a;${STARCOUNT_WEB_DEPS}/lib/libpng16.a;${STARCOUNT_WEB_DEPS}/lib/libz.a")

# WebAssembly's own exceptions: smaller and faster than the JavaScript-emulated ones.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fwasm-exceptions>)
add_link_options(-fwasm-exceptions)

# emcc's JavaScript optimiser needs Debian's node modules (acorn) on NODE_PATH; the link step sets it itself, so
# `cmake --build build-web` works from any shell.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs")
