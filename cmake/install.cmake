# `cmake --install` (any prefix, DESTDIR honoured) puts the game where a Linux desktop looks
# for it, and nothing else:
#   <prefix>/lib/dravolin/dravolin, data.bin   the program with its data beside it (the game
#                                              reads data.bin from its own folder)
#   <prefix>/bin/dravolin                      a relative symlink to the program; the game
#                                              finds its real folder through /proc/self/exe
#   <prefix>/share/applications/dravolin.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/dravolin.png
# The icons are drawn at build time from the window icon's source, at the sizes desktops ask for.
set(DRAVOLIN_ICON_SOURCE ${PROJECT_SOURCE_DIR}/content/game/icon.png.lua)
set(DRAVOLIN_ICON_SIZES 16 32 48 64 128 256)

set(icons "")
foreach(size ${DRAVOLIN_ICON_SIZES})
  set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${folder}/dravolin.png
    COMMAND dvpack image ${DRAVOLIN_ICON_SOURCE} ${size} ${size} ${folder}/dravolin.png
    DEPENDS dvpack ${DRAVOLIN_ICON_SOURCE}
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icons ${folder}/dravolin.png)
  install(FILES ${folder}/dravolin.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icons})

install(TARGETS dravolin RUNTIME DESTINATION lib/dravolin)
install(FILES ${CMAKE_BINARY_DIR}/data.bin DESTINATION lib/dravolin)
# The link is made here and installed as a link.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-bin)
file(CREATE_LINK ../lib/dravolin/dravolin ${CMAKE_BINARY_DIR}/install-bin/dravolin SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-bin/dravolin DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/dravolin.desktop DESTINATION share/applications)
