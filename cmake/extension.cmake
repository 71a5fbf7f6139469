# add_shell_extension(<name> <sources>...)
#
# A DLL on top of shellbase. The copy with symbols stays in its build folder; the stripped one in bin/ is
# what the tests load and what is installed.
function(add_shell_extension name)
    add_library(${name} MODULE ${ARGN} ${PROJECT_SOURCE_DIR}/src/shellbase/exports.def)
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_libraries(${name} PRIVATE tessel_shellbase)
    # Where the resource script finds the generated files.
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/shellbase/private_unwinder.cpp)
        target_link_options(${name} PRIVATE LINKER:--enable-stdcall-fixup,--wrap=_imp__GetModuleHandleA@4)
    endif()

    set(shipped ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.dll)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_STRIP} -o ${shipped} $<TARGET_FILE:${name}>
        BYPRODUCTS ${shipped}
        VERBATIM)
    install(FILES ${shipped} DESTINATION .)
endfunction()

# add_icon(<name> <fill|corner> <sizes>...)
#
# Renders res/<name>.svg to <name>.ico for res/resources.rc.
function(add_icon name layout)
    set(script ${PROJECT_SOURCE_DIR}/cmake/make_icon.sh)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
    # One drawing may borrow shapes from its neighbours.
    file(GLOB drawings CONFIGURE_DEPENDS res/*.svg)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${script} ${CMAKE_CURRENT_SOURCE_DIR}/res/${name}.svg ${icon} ${layout} ${ARGN}
        DEPENDS ${script} ${drawings}
        VERBATIM)
    set_property(SOURCE res/resources.rc APPEND PROPERTY OBJECT_DEPENDS ${icon})
endfunction()
