# Compiled-in resources and the staged asset folder.
#
# Compiled-in resources: cmake/embedded-resources.txt lists "name<TAB>file" pairs; the file is
# relative to the source tree, or an absolute path (fonts come from Debian font packages).
# A generated C++ file pulls each file in with .incbin and registers it under its name.
#
# Staged assets: the build copies assets/ next to the executable, adds the fonts the game
# uses from Debian's font packages, and writes the asset manifest (assets/manifest.json).

set(SKORVEX_RESOURCE_LIST ${CMAKE_SOURCE_DIR}/cmake/embedded-resources.txt)

function(skorvex_embed_resources target)
    set(out ${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp)
    set(deps ${SKORVEX_RESOURCE_LIST} ${CMAKE_SOURCE_DIR}/cmake/GenerateResources.cmake)
    if(EXISTS ${SKORVEX_RESOURCE_LIST})
        file(STRINGS ${SKORVEX_RESOURCE_LIST} lines REGEX "^[^#]")
        foreach(line IN LISTS lines)
            string(REPLACE "\t" ";" parts "${line}")
            list(GET parts 1 path)
            if(NOT IS_ABSOLUTE "${path}")
                set(path ${CMAKE_SOURCE_DIR}/${path})
            endif()
            list(APPEND deps ${path})
        endforeach()
    endif()
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DLIST=${SKORVEX_RESOURCE_LIST} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/GenerateResources.cmake
        DEPENDS ${deps}
        COMMENT "Generating compiled-in resources")
    target_sources(${target} PRIVATE ${out})
    set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${deps}")
endfunction()

# Debian font files copied into the staged asset folder under the names the game uses.
set(SKORVEX_FONT_DIR /usr/share/fonts)

function(skorvex_stage_assets target)
    add_custom_target(stage_assets ALL
        COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets -DDST=${CMAKE_BINARY_DIR}/assets
                -DFONT_DIR=${SKORVEX_FONT_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/StageAssets.cmake
        COMMENT "Staging assets and writing the manifest"
        VERBATIM)
    add_dependencies(${target} stage_assets)
endfunction()
